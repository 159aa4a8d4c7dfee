#pragma once
// Puppet: the ragdoll layer's physics puppet. It gives a character (the `targetRoot` object,
// which carries the Character and its CharacterAnimator) twelve muscles: rigid bodies with a
// collider each, joined by ball joints, that follow the animated pose of the character's bones.
// Alive, a puppet in active mode pulls each muscle towards its bone every fixed step (so
// balls knock it about and it recovers) and shows the muscles' pose on the bones; in kinematic
// mode the muscles are moved exactly to the bones and nothing pushes them. Killed, it goes limp:
// the muscles fall under gravity, held together only by their joints, and the bones show them;
// Resurrect brings the following back. Muscles do not collide with each other.
//
// The muscles, in this order (index: the bone it follows, its shape, the muscle it hangs from):
//
//   0  Hips           capsule across the hips
//   1  LeftUpperLeg   capsule         0        2  LeftLowerLeg   capsule (to the foot)   1
//   3  RightUpperLeg  capsule         0        4  RightLowerLeg  capsule (to the foot)   3
//   5  Spine          capsule         0        6  Chest          capsule                 5
//   7  LeftUpperArm   capsule         6        8  LeftLowerArm   capsule (to the hand)   7
//   9  RightUpperArm  capsule         6       10  RightLowerArm  capsule (to the hand)   9
//  11  Head           sphere          6
//
// Each muscle is an object "Muscle <bone>" under the puppet's object, on `muscleLayer`. The
// muscles are built when the puppet wakes (at its first frame when the target root was set
// later, or at once with Build) and re-fitted when the character changes its model.

#include <array>
#include <span>

#include "platform/character/HumanBone.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics3d/Layers.h"

namespace breakroom::platform::physics3d {
class Rigidbody;
class Collider;
class BallJoint;
}  // namespace breakroom::platform::physics3d

namespace breakroom::platform::character {

using engine::Quat;
using engine::Vec3;

class Character;
class CharacterAnimator;

inline constexpr int kMuscleCount = 12;
inline constexpr int kHeadMuscle = 11;

enum class PuppetState { Alive, Dead };
enum class PuppetMode { Active, Kinematic };

struct Muscle {
    HumanBone bone = HumanBone::Hips;  // the bone it follows
    int parent = -1;                   // the muscle it hangs from, -1 for the hips
    engine::Ref<engine::SceneObject> object;
    engine::Ref<physics3d::Rigidbody> body;
    engine::Ref<physics3d::Collider> collider;
    engine::Ref<physics3d::BallJoint> joint;  // empty for the hips
    // The muscle's placement relative to its bone.
    Vec3 offsetPosition;
    Quat offsetRotation;
};

class Puppet : public engine::Component {
public:
    engine::Ref<engine::SceneObject> targetRoot;
    float totalMass = 60;       // kilograms, shared among the muscles by their size
    float pinWeight = 0.4f;     // 0..1: how hard active muscles are pulled to their bones
    float muscleWeight = 0.6f;  // 0..1: how hard they are turned to their bones' rotation
    float mappingWeight = 1;    // 0..1: how much the bones show the muscles' pose
    int muscleLayer = physics3d::layers::kRagdoll;
    PuppetMode initialMode = PuppetMode::Active;

    // Goes limp. Killing a dead puppet changes nothing.
    void Kill();
    // Follows the pose again, in the current mode.
    void Resurrect();
    void SetMode(PuppetMode mode);
    void SwitchToKinematicMode() { SetMode(PuppetMode::Kinematic); }
    void SwitchToActiveMode() { SetMode(PuppetMode::Active); }
    PuppetMode mode() const { return _mode; }
    PuppetState state() const { return _state; }
    bool isAlive() const { return _state == PuppetState::Alive; }

    std::span<const Muscle> muscles() const {
        return _built ? std::span<const Muscle>(_muscles) : std::span<const Muscle>();
    }
    int muscleCount() const { return _built ? kMuscleCount : 0; }
    // The object of muscle `index`, or nullptr (not built, or an index outside 0..11).
    engine::SceneObject* MuscleObject(int index) const;
    bool built() const { return _built; }

    // The character and animator on the target root.
    Character* character() const;
    CharacterAnimator* animator() const;

    // Builds the muscles now if they are not built.
    // Refused (logged, false) without a target root carrying a CharacterAnimator whose model has
    // the bones.
    bool Build();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    bool FitToModel(bool placeMuscles);
    void ApplyMode();
    void OnPose(CharacterAnimator& a);
    void TargetPose(int i, Vec3& p, Quat& q) const;

    std::array<Muscle, kMuscleCount> _muscles{};
    std::array<Vec3, kMuscleCount> _targetPosition{};
    std::array<Quat, kMuscleCount> _targetRotation{};
    bool _hasTargets = false;
    bool _built = false;
    PuppetState _state = PuppetState::Alive;
    PuppetMode _mode = PuppetMode::Active;
    engine::Ref<CharacterAnimator> _animator;
    engine::ListenerToken _poseToken = 0, _modelToken = 0;
};

}  // namespace breakroom::platform::character
