#pragma once
// MouseDragWithDirection: a launcher that is pulled back with the finger and springs home.
//
// Each frame: a press (any key or pointer button going down) raises onMouseDown; while held the
// object follows the pointer (at its own depth, plus `offset` in x and y, at depth `offset`.z)
// and onMouseDrag reports the pull vector, from the object back to where it started; on the
// frame after the release onMouseRelease reports where it was let go and the pull vector, and
// from there a damped spring (stiffness, damping, mass) carries it home, leaving at the pull
// vector's speed. The start is the object's x and y (z 0) on its first frame.
//
// A release without any drag frame reports a pull of zero. A spring mass of 0 or less is
// refused (said once; the object stays put) and the spring's time step is kept to at most
// 0.1 s, so a long frame cannot throw the object off.

#include "game/foundation/PositionDirection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

class MouseDragWithDirection : public platform::engine::Component {
public:
    static constexpr float kMaxSpringStep = 0.1f;

    float springStiffness = 5;
    float springDamping = 1;
    float springMass = 1;
    platform::engine::Vec3 offset{0, 3, 0};
    platform::engine::WiredEvent<> onMouseDown;
    platform::engine::WiredEvent<platform::engine::Vec2> onMouseDrag;
    platform::engine::WiredEvent<PositionDirection> onMouseRelease;

    platform::engine::Vec3 initialPosition() const { return _initialPosition; }
    bool initialPositionSet() const { return _initialPositionSet; }
    bool pressed() const { return _pressed; }
    platform::engine::Vec3 springVelocity() const { return _velocity; }

    // One spring step of `dt` seconds from the current position (clamped to 0..kMaxSpringStep);
    // false when the spring's mass is 0 or less.
    bool SpringStep(float dt);

protected:
    void Update() override;

private:
    platform::engine::Vec3 _initialPosition;
    bool _initialPositionSet = false;
    bool _pressed = false;
    platform::engine::Vec3 _objPosition;
    platform::engine::Vec3 _velocity;
    bool _reportedMass = false;
    bool _reportedCamera = false;
};

}  // namespace breakroom::game
