/*
 * Runs a small press, hold, release and spring cycle in Update, with _pressed telling a fresh
 * release from idle frames. Held frames write _objPosition and return early, so the spring moves
 * the object only while nothing is held. The release turns the last pull into _velocity, which
 * SpringStep then carries from frame to frame.
 */
#include "game/minigames/gadgets/MouseDragWithDirection.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenDepth.h"

namespace breakroom::game {

using platform::engine::Vec2;
using platform::engine::Vec3;

void MouseDragWithDirection::Update() {
    if (!_initialPositionSet) {
        const Vec3 p = transform().position();
        _initialPosition = {p.x, p.y, 0};
        _objPosition = _initialPosition;
        _initialPositionSet = true;
    }
    auto& input = world().Service<platform::input::Input>();
    if (!_pressed && input.anyKeyDown()) {
        _pressed = true;
        // Until the pointer is seen the object is where it starts: a pull of zero.
        _objPosition = _initialPosition;
        onMouseDown.Invoke();
    }
    if (input.anyKey()) {
        if (auto p = platform::input::ScreenToWorldAtDepthOf(world(), input.mousePosition(),
                                                             transform().position())) {
            _objPosition = {p->x + offset.x, p->y + offset.y, offset.z};
            _reportedCamera = false;
        } else if (!_reportedCamera) {
            world().log.Warning(
                "MouseDragWithDirection on '{}': no main camera to follow the "
                "pointer with",
                gameObject().Path());
            _reportedCamera = true;
        }
        const Vec3 pull = _initialPosition - _objPosition;
        onMouseDrag.Invoke(Vec2{pull.x, pull.y});
        transform().SetPosition(_objPosition);
        return;
    }
    if (_pressed) {
        // The pull doubles as the launch velocity: started at (0, 0) and let go at (0, -2), the
        // object leaves at (0, 2).
        _velocity = _initialPosition - _objPosition;
        onMouseRelease.Invoke(PositionDirection{_objPosition, _velocity});
    }
    _pressed = false;
    SpringStep(world().time.deltaTime());
}

bool MouseDragWithDirection::SpringStep(float dt) {
    // Written as a negated test so that a NaN mass is refused too, before the division below.
    if (!(springMass > 0)) {
        if (!_reportedMass) {
            world().log.Error(
                "MouseDragWithDirection on '{}': springMass {} must be above 0; "
                "the spring stays still",
                gameObject().Path(), springMass);
            _reportedMass = true;
        }
        return false;
    }
    dt = std::isfinite(dt) ? std::clamp(dt, 0.0f, kMaxSpringStep) : 0.0f;
    Vec3 p = transform().position();
    const Vec3 force = (_initialPosition - p) * springStiffness - _velocity * springDamping;
    // Velocity is updated first and the position then uses the new value. With the default
    // settings, at rest 1 unit right of home and dt 0.1, the force is -5, the velocity becomes
    // -0.5 and the object moves to 0.95.
    _velocity += force * (dt / springMass);
    p += _velocity * dt;
    transform().SetPosition(p);
    return true;
}

}  // namespace breakroom::game
