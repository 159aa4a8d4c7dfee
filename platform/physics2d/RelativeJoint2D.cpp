/*
 * Adds the joint to its world's physics when enabled and takes it out when disabled or destroyed.
 * The setters store a value for later builds and, while a Box2D joint exists, pass it on at once,
 * so no rebuild is needed.
 */
#include "platform/physics2d/RelativeJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/internal/Box2D.h"

namespace breakroom::platform::physics2d {

RelativeJoint2D::~RelativeJoint2D() {
    if (_physics)
        _physics->Remove(*this);
}

void RelativeJoint2D::OnEnable() {
    world().Service<PhysicsWorld2D>().Add(*this);
}

void RelativeJoint2D::OnDisable() {
    if (_physics)
        _physics->Remove(*this);
}

void RelativeJoint2D::SetLinearOffset(Vec2 o) {
    if (!Finite(o))
        return;
    linearOffset = o;
    // Marks the offset as chosen, so BuildJoint does not replace it with one measured from the
    // bodies' poses.
    _offsetsSet = true;
    if (_joint)
        static_cast<b2MotorJoint*>(_joint)->SetLinearOffset(ToB2(o));
}

void RelativeJoint2D::SetAngularOffset(float degrees) {
    if (!std::isfinite(degrees))
        return;
    angularOffset = degrees;
    _offsetsSet = true;
    if (_joint)
        static_cast<b2MotorJoint*>(_joint)->SetAngularOffset(degrees * engine::kDeg2Rad);
}

void RelativeJoint2D::SetMaxForce(float newtons) {
    maxForce = newtons;
    // The field keeps the value as given; Box2D gets zero for a negative one, as in BuildJoint.
    if (_joint)
        static_cast<b2MotorJoint*>(_joint)->SetMaxForce(std::max(0.0f, newtons));
}

void RelativeJoint2D::SetMaxTorque(float newtonMetres) {
    maxTorque = newtonMetres;
    if (_joint)
        static_cast<b2MotorJoint*>(_joint)->SetMaxTorque(std::max(0.0f, newtonMetres));
}

}  // namespace breakroom::platform::physics2d
