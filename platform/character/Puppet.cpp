/*
 * Runs a ragdoll of jointed rigid bodies, the muscles, alongside an animated character. Build
 * creates and joins them once, sized to the model's bones. After that, OnPose records where the
 * animation wants each muscle and then moves the bones towards where the muscles really are, while
 * FixedUpdate steers the muscles to the recorded pose. Kill ends the steering and leaves the
 * bodies to physics; Resurrect starts it again.
 */
#include "platform/character/Puppet.h"

#include <string>

#include "platform/character/Character.h"
#include "platform/character/CharacterAnimator.h"
#include "platform/character/Rotations.h"
#include "platform/engine/World.h"
#include "platform/physics3d/BallJoint.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"

namespace breakroom::platform::character {

using engine::SceneObject;
using engine::Transform;
using physics3d::CapsuleCollider;
using physics3d::SphereCollider;

namespace {

// Across is a capsule lying sideways along X, Segment a capsule running from one bone towards
// another, and Head a sphere.
enum class Kind { Across, Segment, Head };

struct MuscleLayout {
    HumanBone bone;
    HumanBone end;  // the bone the segment reaches to
    Kind kind;
    float tip;     // how far past `end` the segment goes, as a share of its length
    float radius;  // metres for a 1.8 m figure
    float mass;    // share of the total
    // Index of the parent's row in kLayout, or -1 for the root, which gets no joint.
    int parent;
};

// A parent's row must come before its children's, because OnPose places bones in this order.
// Hands, feet and neck have no muscle of their own. The tip lengthens the lower arm to cover the
// hand: 0.26 m becomes 0.26 x 1.35 = 0.351 m.
constexpr std::array<MuscleLayout, kMuscleCount> kLayout{{
    {HumanBone::Hips, HumanBone::Spine, Kind::Across, 0, 0.1f, 0.15f, -1},
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, Kind::Segment, 0, 0.065f, 0.1f, 0},
    {HumanBone::LeftLowerLeg, HumanBone::LeftFoot, Kind::Segment, 0.1f, 0.055f, 0.05f, 1},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, Kind::Segment, 0, 0.065f, 0.1f, 0},
    {HumanBone::RightLowerLeg, HumanBone::RightFoot, Kind::Segment, 0.1f, 0.055f, 0.05f, 3},
    {HumanBone::Spine, HumanBone::Chest, Kind::Segment, 0, 0.1f, 0.12f, 0},
    {HumanBone::Chest, HumanBone::Neck, Kind::Segment, 0, 0.12f, 0.16f, 5},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, Kind::Segment, 0, 0.045f, 0.03f, 6},
    {HumanBone::LeftLowerArm, HumanBone::LeftHand, Kind::Segment, 0.35f, 0.04f, 0.02f, 7},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, Kind::Segment, 0, 0.045f, 0.03f, 6},
    {HumanBone::RightLowerArm, HumanBone::RightHand, Kind::Segment, 0.35f, 0.04f, 0.02f, 9},
    {HumanBone::Head, HumanBone::Head, Kind::Head, 0, 0.11f, 0.07f, 6},
}};

}  // namespace

Character* Puppet::character() const {
    SceneObject* root = targetRoot.Get();
    return root ? root->GetComponentInChildren<Character>(true) : nullptr;
}

// Once built, the puppet stays with the animator it was built for, even if targetRoot changes, as
// long as that animator exists.
CharacterAnimator* Puppet::animator() const {
    if (CharacterAnimator* a = _animator.Get())
        return a;
    SceneObject* root = targetRoot.Get();
    return root ? root->GetComponentInChildren<CharacterAnimator>(true) : nullptr;
}

SceneObject* Puppet::MuscleObject(int index) const {
    if (!_built || index < 0 || index >= kMuscleCount)
        return nullptr;
    return _muscles[static_cast<std::size_t>(index)].object.Get();
}

void Puppet::Awake() {
    // Must be set before Build, which reads _mode when it creates the bodies.
    _mode = initialMode;
    // A puppet made by code gets its target after AddComponent: it builds at its first frame.
    if (targetRoot)
        Build();
}

// This is also a second try for a puppet whose build failed when it woke.
void Puppet::Start() {
    if (!_built)
        Build();
}

// The handlers added in Build capture `this`, so they must be gone before the puppet is.
void Puppet::OnDestroy() {
    if (CharacterAnimator* a = _animator.Get()) {
        a->poseUpdated.Remove(_poseToken);
        a->modelChanged.Remove(_modelToken);
    }
}

// Both failure checks come before the first muscle is created, so a failed build leaves no muscles
// behind and can be tried again.
bool Puppet::Build() {
    if (_built)
        return true;
    CharacterAnimator* a = animator();
    if (!a) {
        world().log.Error("Puppet '{}': its target root has no character animator",
                          gameObject().Path());
        return false;
    }
    // The bones can only be looked up once the model exists.
    a->EnsureModel();
    for (const MuscleLayout& s : kLayout) {
        if (!a->GetBone(s.bone) || !a->GetBone(s.end)) {
            world().log.Error("Puppet '{}': the character's model has no bone '{}'",
                              gameObject().Path(), BoneName(a->GetBone(s.bone) ? s.end : s.bone));
            return false;
        }
    }
    _animator = a;
    float massShares = 0;
    for (const MuscleLayout& s : kLayout)
        massShares += s.mass;

    for (int i = 0; i < kMuscleCount; ++i) {
        const MuscleLayout& s = kLayout[static_cast<std::size_t>(i)];
        Muscle& m = _muscles[static_cast<std::size_t>(i)];
        m.bone = s.bone;
        m.parent = s.parent;
        SceneObject& o =
            world().CreateObject("Muscle " + std::string(BoneName(s.bone)), &gameObject());
        o.SetLayer(muscleLayer);
        o.SetGenerated(true);
        m.object = &o;
        if (s.kind == Kind::Head) {
            m.collider = &o.AddComponent<SphereCollider>();
        } else {
            auto& c = o.AddComponent<CapsuleCollider>();
            c.direction = s.kind == Kind::Across ? CapsuleCollider::X : CapsuleCollider::Y;
            m.collider = &c;
        }
        auto& rb = o.AddComponent<physics3d::Rigidbody>();
        // Dividing by the sum makes the masses add up to totalMass whatever the shares add up to.
        // They now sum to 0.9, so with a total of 60 the hips get 60 x 0.15 / 0.9 = 10.
        rb.mass = totalMass * s.mass / massShares;
        rb.angularDrag = 0.5f;
        rb.isKinematic = _mode == PuppetMode::Kinematic;
        m.body = &rb;
    }
    // Set before FitToModel, which does nothing on a puppet that is not built. The fit must in
    // turn come before the joints, whose anchors use the offsets it works out.
    _built = true;
    FitToModel(true);
    for (int i = 0; i < kMuscleCount; ++i) {
        Muscle& m = _muscles[static_cast<std::size_t>(i)];
        if (m.parent < 0)
            continue;
        auto& j = m.object->AddComponent<physics3d::BallJoint>();
        j.connectedBody = _muscles[static_cast<std::size_t>(m.parent)].body;
        // This is the bone's origin seen from the muscle, so the joint sits where the bone meets
        // its parent. A lower leg capsule 0.462 m long has its centre 0.231 m along the bone,
        // which puts the anchor at (0, -0.231, 0).
        j.anchor = m.offsetRotation.Inverse() * -m.offsetPosition;
        m.joint = &j;
    }
    // The muscles never collide with one another.
    auto& physics = world().Service<physics3d::PhysicsWorld3D>();
    for (int i = 0; i < kMuscleCount; ++i) {
        for (int k = i + 1; k < kMuscleCount; ++k)
            physics.IgnoreCollision(*_muscles[static_cast<std::size_t>(i)].collider,
                                    *_muscles[static_cast<std::size_t>(k)].collider);
    }
    _poseToken = a->poseUpdated.Add([this](CharacterAnimator& an) { OnPose(an); });
    _modelToken = a->modelChanged.Add([this](CharacterAnimator&) {
        // Targets recorded from the old model no longer apply. Until the next pose arrives,
        // TargetPose reads the new bones directly.
        _hasTargets = false;
        FitToModel(true);
    });
    // A puppet killed before it was built may have been given kinematic bodies above; this brings
    // them in line with its state.
    ApplyMode();
    return true;
}

// Sizes the muscles to the bones of the current model and, when asked, puts them on the bones.
bool Puppet::FitToModel(bool placeMuscles) {
    CharacterAnimator* a = _animator.Get();
    if (!a || !_built)
        return false;
    Vec3 torso = a->RestPosition(HumanBone::Spine) + a->RestPosition(HumanBone::Chest);
    // 0.35 is the spine's 0.15 plus the chest's 0.2 in the 1.8 m figure, so a 0.9 m figure gives
    // 0.175 / 0.35 = 0.5. A torso of almost no length falls back to 1.
    float k = torso.Magnitude() > 1e-4f ? torso.Magnitude() / 0.35f : 1;
    for (int i = 0; i < kMuscleCount; ++i) {
        const MuscleLayout& s = kLayout[static_cast<std::size_t>(i)];
        Muscle& m = _muscles[static_cast<std::size_t>(i)];
        Transform* bone = a->GetBone(s.bone);
        Transform* end = a->GetBone(s.end);
        if (!bone || !end || !m.object)
            return false;
        float r = s.radius * k;
        Quat bq = bone->rotation();
        switch (s.kind) {
            case Kind::Across: {
                m.offsetPosition = {0, 0.02f * k, 0};
                m.offsetRotation = Quat::Identity();
                auto* c = static_cast<CapsuleCollider*>(m.collider.Get());
                c->SetRadius(r);
                c->SetHeight(0.34f * k);
                break;
            }
            case Kind::Head: {
                m.offsetPosition = {0, 0.1f * k, 0};
                m.offsetRotation = Quat::Identity();
                static_cast<SphereCollider*>(m.collider.Get())->SetRadius(r);
                break;
            }
            case Kind::Segment: {
                // Taken into the bone's own space, so the offsets stay valid however the bone
                // turns later.
                Vec3 along = bq.Inverse() * (end->position() - bone->position());
                along = along * (1 + s.tip);
                float len = along.Magnitude();
                m.offsetPosition = along * 0.5f;
                // Points the capsule's Y axis, its long direction, along the segment.
                m.offsetRotation = FromToRotation(Vec3::Up(), along);
                auto* c = static_cast<CapsuleCollider*>(m.collider.Get());
                c->SetRadius(r);
                // Keeps the capsule longer than it is wide. At 1.8 m the spine segment is 0.2 m
                // with a radius of 0.1, so the height becomes 0.21.
                c->SetHeight(std::max(len, 2 * r + 0.01f));
                break;
            }
        }
        if (placeMuscles) {
            Vec3 p = bone->position() + bq * m.offsetPosition;
            Quat q = bq * m.offsetRotation;
            m.object->transform().SetPosition(p);
            m.object->transform().SetRotation(q);
        }
    }
    // Joints are made from the muscles' placement: remake them for the new fit.
    for (Muscle& m : _muscles) {
        if (physics3d::BallJoint* j = m.joint.Get()) {
            j->anchor = m.offsetRotation.Inverse() * -m.offsetPosition;
            j->SetEnabled(false);
            j->SetEnabled(true);
        }
    }
    return true;
}

// Recorded targets win over the live bones, since OnPose may already have moved those to show the
// muscles. With no bone to follow, the muscle's own placement is returned, which asks for no
// movement. The muscle's object must exist; FixedUpdate checks that before calling.
void Puppet::TargetPose(int i, Vec3& p, Quat& q) const {
    if (_hasTargets) {
        p = _targetPosition[static_cast<std::size_t>(i)];
        q = _targetRotation[static_cast<std::size_t>(i)];
        return;
    }
    const Muscle& m = _muscles[static_cast<std::size_t>(i)];
    Transform* bone = _animator ? _animator->GetBone(m.bone) : nullptr;
    if (!bone) {
        p = m.object->transform().position();
        q = m.object->transform().rotation();
        return;
    }
    Quat bq = bone->rotation();
    p = bone->position() + bq * m.offsetPosition;
    q = bq * m.offsetRotation;
}

void Puppet::OnPose(CharacterAnimator& a) {
    if (!_built)
        return;
    // The animated pose is what the muscles follow; record it before the bones show the
    // muscles.
    for (int i = 0; i < kMuscleCount; ++i) {
        const Muscle& m = _muscles[static_cast<std::size_t>(i)];
        Transform* bone = a.GetBone(m.bone);
        if (!bone)
            return;
        Quat bq = bone->rotation();
        _targetPosition[static_cast<std::size_t>(i)] = bone->position() + bq * m.offsetPosition;
        _targetRotation[static_cast<std::size_t>(i)] = bq * m.offsetRotation;
    }
    _hasTargets = true;
    float w = engine::math::Clamp01(mappingWeight);
    // A living kinematic puppet is placed from the pose itself, so there is nothing to show on the
    // bones. A dead one still maps in either mode.
    if (w <= 0 || (_state == PuppetState::Alive && _mode == PuppetMode::Kinematic))
        return;
    // Parents come before their children in the muscle order, so each bone is placed after
    // the bone it hangs from.
    for (int i = 0; i < kMuscleCount; ++i) {
        const Muscle& m = _muscles[static_cast<std::size_t>(i)];
        SceneObject* o = m.object.Get();
        Transform* bone = a.GetBone(m.bone);
        if (!o || !bone)
            continue;
        Quat mq = o->transform().rotation();
        // Undoes the target formula above: the muscle's rotation is the bone's times the offset
        // rotation, and its position is the bone's plus the turned offset. The rotation has to
        // come first because the position uses it.
        Quat bq = mq * m.offsetRotation.Inverse();
        Vec3 bp = o->transform().position() - bq * m.offsetPosition;
        // The bones still hold the animated pose here, so a weight of 0.25 moves them a quarter of
        // the way to the muscles.
        if (w < 1) {
            bp = Vec3::LerpUnclamped(bone->position(), bp, w);
            bq = Quat::Slerp(bone->rotation(), bq, w);
        }
        bone->SetPosition(bp);
        bone->SetRotation(bq);
    }
}

// Nothing is steered while dead, so the bodies move by physics and their joints alone.
void Puppet::FixedUpdate() {
    if (!_built || _state == PuppetState::Dead)
        return;
    const float dt = world().time.fixedDeltaTime();
    const float pin = engine::math::Clamp01(pinWeight);
    const float turn = engine::math::Clamp01(muscleWeight);
    for (int i = 0; i < kMuscleCount; ++i) {
        Muscle& m = _muscles[static_cast<std::size_t>(i)];
        physics3d::Rigidbody* rb = m.body.Get();
        if (!rb || !m.object)
            continue;
        Vec3 p;
        Quat q;
        TargetPose(i, p, q);
        // Kinematic muscles are put exactly on the pose; pinWeight and muscleWeight play no part.
        if (_mode == PuppetMode::Kinematic) {
            m.object->transform().SetPosition(p);
            m.object->transform().SetRotation(q);
            continue;
        }
        // Steer the velocities part of the way towards those that reach the pose this step.
        Vec3 v = rb->velocity();
        // The speed that would close the gap in one step: 0.1 m with a step of 0.02 s asks for 5
        // m/s. From rest, a pin weight of 0.5 sets 2.5 m/s; at 1 the old velocity is replaced
        // completely.
        Vec3 want = (p - rb->position()) / dt;
        rb->SetVelocity(v + (want - v) * pin);
        Vec3 w = rb->angularVelocity();
        // The product is the world-space rotation from the body's present attitude to the target;
        // as a rotation vector over the step time it becomes an angular velocity.
        Vec3 wantW = ToRotationVector(q * rb->rotation().Inverse()) / dt;
        rb->SetAngularVelocity(w + (wantW - w) * turn);
    }
}

void Puppet::ApplyMode() {
    // Death overrides the mode, so a kinematic puppet goes limp when killed.
    bool kinematic = _state == PuppetState::Alive && _mode == PuppetMode::Kinematic;
    for (Muscle& m : _muscles) {
        if (physics3d::Rigidbody* rb = m.body.Get())
            rb->SetKinematic(kinematic);
    }
}

void Puppet::Kill() {
    if (_state == PuppetState::Dead)
        return;
    _state = PuppetState::Dead;
    ApplyMode();
}

// The mode held before death, or set during it, applies again. In Kinematic mode the muscles jump
// to the pose at the next fixed step; in Active mode they are steered back from where they lie.
void Puppet::Resurrect() {
    if (_state == PuppetState::Alive)
        return;
    _state = PuppetState::Alive;
    ApplyMode();
}

// On a dead puppet the mode is only stored, and the bodies stay dynamic until Resurrect.
void Puppet::SetMode(PuppetMode mode) {
    _mode = mode;
    ApplyMode();
}

}  // namespace breakroom::platform::character
