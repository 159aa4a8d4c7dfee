#pragma once
// Character: the character layer's character. It walks (locomotion) with the
// CharacterController on its object, turning to face where it goes, and poses through the
// CharacterAnimator on its object. Switching the controller off stops the walking and leaves
// the character wherever code or a constraint puts it (the competitors do this while aiming).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace breakroom::platform::physics3d {
class CharacterController;
}

namespace breakroom::platform::character {

using engine::Vec3;

class CharacterAnimator;

class Character : public engine::Component {
public:
    float runSpeed = 4;        // metres per second
    float angularSpeed = 720;  // degrees per second of turning
    float stoppingDistance = 0.05f;

    CharacterAnimator* animator() const;
    physics3d::CharacterController* controller() const;

    // Switches the character controller (and so the walking) on or off.
    void SetControllerEnabled(bool enabled);
    bool IsControllerEnabled() const;

    // Walks to a world point (on the ground plane of the character); StopMoving stands still.
    void MoveTo(Vec3 destination);
    // Walks along a world direction (its length, up to 1, is the share of runSpeed).
    void MoveDirection(Vec3 direction);
    void StopMoving();
    bool isMoving() const { return _mode != Mode::Still; }

protected:
    void Update() override;

private:
    enum class Mode { Still, ToPoint, Direction };
    Mode _mode = Mode::Still;
    Vec3 _target;
};

}  // namespace breakroom::platform::character
