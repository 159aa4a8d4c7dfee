/*
 * Turns the head from its animated direction towards a target, as a pose modifier registered while
 * the component is enabled. It keeps no state between frames, so each call starts from the pose it
 * finds.
 */
#include "platform/character/HeadTrackAction.h"

#include "platform/character/CharacterAnimator.h"
#include "platform/character/Rotations.h"
#include "platform/engine/World.h"

namespace breakroom::platform::character {

void HeadTrackAction::OnEnable() {
    CharacterAnimator* a = animator.Get();
    if (!a)
        a = gameObject().GetComponentInParent<CharacterAnimator>();
    if (a) {
        a->AddModifier(*this);
        _registeredWith = a;
    }
}

void HeadTrackAction::OnDisable() {
    if (CharacterAnimator* a = _registeredWith.Get())
        a->RemoveModifier(*this);
    _registeredWith.Reset();
}

void HeadTrackAction::ModifyPose(CharacterAnimator& a) {
    engine::SceneObject* t = target.Get();
    engine::Transform* head = a.GetBone(HumanBone::Head);
    // Written as !(weight > 0) so that a NaN weight is refused as well.
    if (!t || !head || !a.smartHeadTracking || !(weight > 0))
        return;
    Vec3 to = t->transform().position() - head->position();
    // Closer than 0.1 mm there is no usable direction to look in.
    if (to.SqrMagnitude() < 1e-8f)
        return;
    Quat now = head->rotation();
    Quat turn = FromToRotation(now * Vec3::Forward(), to);
    // Past the limit the head turns only as far as it may.
    float angle = engine::Quat::Angle(Quat::Identity(), turn);
    float share = engine::math::Clamp01(weight);
    // With a limit of 80, a target 120 degrees away gives a share of 2/3 at full weight, so the
    // head turns 80 degrees; at weight 0.5 it turns 40.
    if (angle > maxAngle && angle > 0)
        share *= maxAngle / angle;
    head->SetRotation(Quat::Slerp(Quat::Identity(), turn, share) * now);
}

}  // namespace breakroom::platform::character
