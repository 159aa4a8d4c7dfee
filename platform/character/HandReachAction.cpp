/*
 * Plays a timed arm reach over the animated pose. While enabled the action is registered with an
 * animator as a pose modifier; Run restarts the clock, Update advances it, and ModifyPose turns
 * the shoulder by the share weight() works out from that clock.
 */
#include "platform/character/HandReachAction.h"

#include <algorithm>

#include "platform/character/CharacterAnimator.h"
#include "platform/character/Rotations.h"
#include "platform/engine/World.h"

namespace breakroom::platform::character {

CharacterAnimator* HandReachAction::Animator() const {
    if (CharacterAnimator* a = animator.Get())
        return a;
    return gameObject().GetComponentInParent<CharacterAnimator>();
}

void HandReachAction::OnEnable() {
    if (CharacterAnimator* a = Animator()) {
        a->AddModifier(*this);
        _registeredWith = a;
    }
}

// The animator remembered at registration is used, so removal still reaches the right one if
// `animator` has been changed since. A reach under way is dropped and does not resume on enabling.
void HandReachAction::OnDisable() {
    if (CharacterAnimator* a = _registeredWith.Get())
        a->RemoveModifier(*this);
    _registeredWith.Reset();
    _running = false;
}

void HandReachAction::Run() {
    _time = 0;
    _running = true;
    ++_runs;
}

float HandReachAction::weight() const {
    if (!_running)
        return 0;
    float w;
    // With the default times the share is 0.4 at 0.1 s, 1 from 0.25 to 0.45 s, and 0.5 at 0.6 s. A
    // release time of 0 drops straight to 0 instead of dividing by it.
    if (_time < reachTime)
        w = reachTime > 0 ? _time / reachTime : 1;
    else if (_time < reachTime + holdTime)
        w = 1;
    else
        w = releaseTime > 0 ? 1 - (_time - reachTime - holdTime) / releaseTime : 0;
    return std::clamp(w, 0.0f, 1.0f) * engine::math::Clamp01(maxWeight);
}

void HandReachAction::Update() {
    if (!_running)
        return;
    _time += world().time.deltaTime();
    if (_time >= reachTime + holdTime + releaseTime)
        _running = false;
}

void HandReachAction::ModifyPose(CharacterAnimator& a) {
    float w = weight();
    engine::SceneObject* t = target.Get();
    if (w <= 0 || !t)
        return;
    bool left = hand == Hand::Left;
    engine::Transform* shoulder =
        a.GetBone(left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm);
    engine::Transform* palm = a.GetBone(left ? HumanBone::LeftHand : HumanBone::RightHand);
    if (!shoulder || !palm)
        return;
    Vec3 s = shoulder->position();
    // Swings the line from shoulder to palm onto the line from shoulder to target, in world space;
    // the elbow keeps its bend.
    Quat turn = FromToRotation(palm->position() - s, t->transform().position() - s);
    shoulder->SetRotation(Quat::Slerp(Quat::Identity(), turn, w) * shoulder->rotation());
}

}  // namespace breakroom::platform::character
