#pragma once
// CharacterAnimator: the character layer's animator. It owns the character's model (built from
// one of its model templates as a child object, and changed with ChangeModel), finds the model's
// named bones, keeps objects attached to bones across model changes, and poses the bones each
// frame from its clips: states on up to four layers (layer 0 the base, higher layers over it
// with their weight) and one gesture played once over them. After posing, the pose modifiers
// (hand reach, head track) run, then poseUpdated is raised (the ragdoll puppet reads the pose
// there). Posing happens in LateUpdate.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/character/AnimationClip.h"
#include "platform/character/HumanBone.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"

namespace breakroom::platform::engine {
class SceneObject;
class Transform;
}  // namespace breakroom::platform::engine

namespace breakroom::platform::character {

using engine::Quat;
using engine::Vec3;

class IPoseModifier;

// The bones a layer or gesture moves, one bit per HumanBone; 0 moves every bone.
using BoneMask = std::uint32_t;
inline constexpr BoneMask kAllBones = 0;
inline constexpr BoneMask MaskOf(HumanBone b) {
    return 1u << Index(b);
}

enum class AttachSpace {
    Local,  // offset and rotation in the bone's own space
    World,  // offset along the world axes from the bone, rotation in world space
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class CharacterAnimator : public engine::Component {
public:
    static constexpr int kLayerCount = 4;

    // The models this character can wear; the one at `modelIndex` is built when it wakes.
    std::vector<engine::Ref<engine::ObjectTemplate>> models;
    int modelIndex = 0;
    // Lets the head-track action turn the head.
    bool smartHeadTracking = true;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Builds the model at `index` of `models` in place of the current one. Refused (logged,
    // false) for an index outside the list or a template that fails to build.
    bool ChangeModel(int index);
    // The same with any model template.
    bool ChangeModel(const engine::ObjectTemplate& model);
    // Builds the model now if it was not built yet (it is built when the animator wakes).
    void EnsureModel();
    engine::SceneObject* model() const { return _model.Get(); }
    const engine::ObjectTemplate* modelTemplate() const { return _modelTemplate.Get(); }
    // Raised after the model changed (the bones are new objects then).
    engine::Event<CharacterAnimator&> modelChanged;

    // The bone's transform in the current model, or nullptr.
    engine::Transform* GetBone(HumanBone bone) const;
    engine::Transform* FindBone(std::string_view name) const;
    // The bone's rest placement relative to its parent, as the model was built.
    Vec3 RestPosition(HumanBone bone) const;
    Quat RestRotation(HumanBone bone) const;

    // Puts `object` under the bone at `offset` and `rotation` (in `space`); it follows the bone
    // and moves to the same bone of a new model. Refused (logged, false) without that bone.
    bool AttachToBone(engine::SceneObject& object, HumanBone bone, Vec3 offset,
                      Quat rotation = Quat::Identity(), AttachSpace space = AttachSpace::Local);
    // Unparents the object, keeping its world placement; false when it was not attached.
    bool DetachFromBone(engine::SceneObject& object);
    int attachmentCount() const { return static_cast<int>(_attachments.size()); }

    // Makes `clip` the state of `layer`, crossfading from the current one over
    // `transitionTime` seconds. A null clip fades the layer out.
    void SetState(const AnimationClip* clip, int layer = 0, float weight = 1,
                  float transitionTime = 0.25f, float speed = 1, BoneMask mask = kAllBones);
    // Fades the layer back to no state (the rest pose for layer 0).
    void ResetState(int layer, float transitionTime = 0.25f) {
        SetState(nullptr, layer, 0, transitionTime);
    }
    const AnimationClip* StateClip(int layer) const;

    // Plays `clip` once over the states, fading in and out; replaces a running gesture.
    void CrossFadeGesture(const AnimationClip& clip, float speed = 1, float fadeIn = 0.1f,
                          float fadeOut = 0.1f, BoneMask mask = kAllBones);
    void StopGesture(float fadeOut = 0.1f);
    bool IsGesturePlaying() const { return _gesture.clip != nullptr; }
    const AnimationClip* GestureClip() const { return _gesture.clip.Get(); }

    void AddModifier(IPoseModifier& modifier);
    void RemoveModifier(IPoseModifier& modifier);
    // Raised after every posing, once the modifiers have run.
    engine::Event<CharacterAnimator&> poseUpdated;

    // Poses the bones now, advancing the clips by `deltaSeconds`.
    void Evaluate(float deltaSeconds);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Playing {
        engine::Ref<AnimationClip> clip;
        float time = 0;
        float speed = 1;
        BoneMask mask = kAllBones;
    };
    struct Layer {
        Playing current, previous;
        float weight = 0, targetWeight = 0, previousWeight = 0;
        float blend = 1, blendTime = 0;  // crossfade progress from previous to current
    };
    struct Gesture {
        engine::Ref<AnimationClip> clip;
        float time = 0, speed = 1, fadeIn = 0.1f, fadeOut = 0.1f, weight = 0;
        bool stopping = false;
        BoneMask mask = kAllBones;
    };
    struct Attachment {
        engine::Ref<engine::SceneObject> object;
        HumanBone bone;
        Vec3 offset;
        Quat rotation;
        AttachSpace space;
    };
    struct BoneSlot {
        engine::Ref<engine::SceneObject> object;
        Vec3 restPosition;
        Quat restRotation;
    };

    bool InstallModel(engine::SceneObject* built, const engine::ObjectTemplate& from);
    void Place(const Attachment& a);

    engine::Ref<engine::SceneObject> _model;
    engine::Ref<engine::ObjectTemplate> _modelTemplate;
    std::array<BoneSlot, kHumanBoneCount> _bones{};
    std::vector<Attachment> _attachments;
    std::array<Layer, kLayerCount> _layers{};
    Gesture _gesture;
    std::vector<IPoseModifier*> _modifiers;
};

}  // namespace breakroom::platform::character
