/*
 * Turns a movement order into controller motion and facing. MoveTo, MoveDirection and StopMoving
 * just set the mode and target; Update acts on them each frame, and the newest order replaces the
 * one before. A point order ends by itself within stoppingDistance, a direction order runs until
 * another call.
 */
#include "platform/character/Character.h"

#include <algorithm>
#include <cmath>

#include "platform/character/CharacterAnimator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics3d/CharacterController.h"

namespace breakroom::platform::character {

CharacterAnimator* Character::animator() const {
    return GetComponent<CharacterAnimator>();
}

physics3d::CharacterController* Character::controller() const {
    return GetComponent<physics3d::CharacterController>();
}

void Character::SetControllerEnabled(bool enabled) {
    if (auto* c = controller())
        c->SetEnabled(enabled);
}

bool Character::IsControllerEnabled() const {
    auto* c = controller();
    return c && c->enabled();
}

void Character::MoveTo(Vec3 destination) {
    _mode = Mode::ToPoint;
    _target = destination;
}

void Character::MoveDirection(Vec3 direction) {
    _mode = Mode::Direction;
    _target = {direction.x, 0, direction.z};
    if (_target.SqrMagnitude() > 1)
        _target = _target.Normalized();
}

void Character::StopMoving() {
    _mode = Mode::Still;
}

void Character::Update() {
    physics3d::CharacterController* cc = controller();
    // The order is left as it is, so a character whose controller is switched back on resumes it.
    if (!cc || !cc->isActiveAndEnabled())
        return;
    Vec3 velocity;
    if (_mode == Mode::ToPoint) {
        Vec3 to = _target - transform().position();
        to.y = 0;
        float dist = to.Magnitude();
        float dt = world().time.deltaTime();
        if (dist <= stoppingDistance) {
            _mode = Mode::Still;
        } else {
            // Slows the last step to avoid overshooting: 0.1 m left at dt 0.05 gives 2 m/s, not 4.
            float speed = dt > 0 ? std::min(runSpeed, dist / dt) : runSpeed;
            velocity = to / dist * speed;
        }
    } else if (_mode == Mode::Direction) {
        velocity = _target * runSpeed;
    }
    cc->SimpleMove(velocity);
    if (velocity.SqrMagnitude() > 1e-6f) {
        engine::Quat want = engine::Quat::LookRotation(velocity.Normalized());
        engine::Quat now = transform().rotation();
        float angle = engine::Quat::Angle(now, want);
        float step = angularSpeed * world().time.deltaTime();
        // At 720 degrees per second and dt 0.05 a step is 36, so a 90 degree turn goes 0.4 of the
        // way. Angle 0 takes the first branch, which avoids dividing by it.
        transform().SetRotation(angle <= step ? want
                                              : engine::Quat::Slerp(now, want, step / angle));
    }
}

}  // namespace breakroom::platform::character
