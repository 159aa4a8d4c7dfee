/*
 * Splits a drag between two callbacks: Update reads input, records the pointer's world position
 * and freezes the body, while FixedUpdate moves and turns the body from that record. The two share
 * _pointer, _hasPointer and _dragging. Release ends the drag from either Update or OnDisable and
 * hands the saved constraints back.
 */
#include "game/minigames/gadgets/MouseDrag.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenDepth.h"
#include "platform/physics2d/RelativeJoint2D.h"

namespace breakroom::game {

using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::physics2d::Constraints2D;
using platform::physics2d::RelativeJoint2D;
using platform::physics2d::Rigidbody2D;

namespace {

// Degrees turning `from` onto `to`, counter-clockwise positive.
float SignedAngle(Vec2 from, Vec2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(cross, Vec2::Dot(from, to)) * platform::engine::kRad2Deg;
}

}  // namespace

void MouseDrag::Awake() {
    _body = GetComponent<Rigidbody2D>();
    _joint = GetComponent<RelativeJoint2D>();
    if (!_body || !_joint) {
        world().log.Warning("MouseDrag on '{}': the object has no {}; it drags nothing",
                            gameObject().Path(), !_body ? "Rigidbody2D" : "RelativeJoint2D");
        _reported = true;
    }
}

void MouseDrag::Update() {
    Rigidbody2D* body = _body.Get();
    if (!body || !_joint)
        return;
    auto& input = world().Service<platform::input::Input>();
    if (input.anyKey()) {
        if (auto p = platform::input::ScreenToWorldAtDepthOf(world(), input.mousePosition(),
                                                             transform().position())) {
            _pointer = *p;
            _hasPointer = true;
        } else if (!_reported) {
            world().log.Warning("MouseDrag on '{}': no main camera to follow the pointer with",
                                gameObject().Path());
            _reported = true;
        }
        // Constraints are saved on the first held frame only; on a later one the body is already
        // frozen, and FreezeAll would be saved as its own.
        if (!_dragging) {
            _ownConstraints = body->constraints;
            _dragging = true;
        }
        body->SetConstraints(Constraints2D::FreezeAll);
    } else if (_dragging) {
        Release();
    }
}

void MouseDrag::Release() {
    _dragging = false;
    _hasPointer = false;
    if (Rigidbody2D* body = _body.Get())
        body->SetConstraints(_ownConstraints);
}

// Update no longer runs once this is switched off, so a drag still going has to end here or the
// body would stay frozen.
void MouseDrag::OnDisable() {
    if (_dragging)
        Release();
}

void MouseDrag::FixedUpdate() {
    Rigidbody2D* body = _body.Get();
    RelativeJoint2D* joint = _joint.Get();
    if (!_dragging || !_hasPointer || !body || !joint)
        return;
    const Vec2 target{_pointer.x + offset.x, _pointer.y + offset.y};
    body->SetPosition(target);
    // With the default offset, a pointer at (3, -3) gives a target of (3, 0). The direction to the
    // origin is then (-3, 0), its angle to up is -90, and the body's rotation is set to 90.
    const Vec2 towardsOrigin = Vec2{} - target;
    // At the origin there is no direction to face: the last angle stays.
    if (towardsOrigin.SqrMagnitude() > 1e-12f)
        _angle = SignedAngle(towardsOrigin, {0, 1});
    joint->SetAngularOffset(_angle * 0.017453292f);
    body->SetRotation(-_angle);
}

}  // namespace breakroom::game
