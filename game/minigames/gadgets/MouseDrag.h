#pragma once
// MouseDrag: drags a 2D body with the finger. While the pointer is held (any key or pointer
// button, a touch counts) it remembers where the pointer is in the world, at the body's depth,
// and freezes the body in every axis; each physics step it puts the body there (plus `offset`)
// and turns it to face away from the world's origin, through its RelativeJoint2D's angular
// offset and the body's rotation. Let go, the body's own constraints come back.
//
// It needs a Rigidbody2D and a RelativeJoint2D on its object; without either it says so once
// and does nothing. A body at the origin keeps the last angle it had (there is no direction).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace breakroom::platform::physics2d {
class RelativeJoint2D;
}

namespace breakroom::game {

class MouseDrag : public platform::engine::Component {
public:
    platform::engine::Vec3 offset{0, 3, 0};

    bool dragging() const { return _dragging; }
    // Degrees: the signed angle from the direction towards the origin to the world's up.
    float angle() const { return _angle; }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void Release();

    platform::engine::Ref<platform::physics2d::Rigidbody2D> _body;
    platform::engine::Ref<platform::physics2d::RelativeJoint2D> _joint;
    platform::engine::Vec3 _pointer;
    bool _hasPointer = false;
    bool _dragging = false;
    bool _reported = false;
    float _angle = 0;
    platform::physics2d::Constraints2D _ownConstraints = platform::physics2d::Constraints2D::None;
};

}  // namespace breakroom::game
