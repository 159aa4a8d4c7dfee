#pragma once
// RelativeJoint2D: keeps its object's Rigidbody2D at an offset from another body (or from the
// world, when `connectedBody` is empty), pulling it there with at most `maxForce` newtons and
// `maxTorque` newton metres: a body held by it follows the other one like a spring-less leash.
// With `autoConfigureOffset` the offsets are taken, when the joint is built, from where the two
// bodies are then. A joint on an object without a Rigidbody2D is logged and does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class b2Joint;

namespace breakroom::platform::physics2d {

using engine::Vec2;

class PhysicsWorld2D;
class Rigidbody2D;

class RelativeJoint2D : public engine::Component {
public:
    ~RelativeJoint2D() override;

    engine::Ref<Rigidbody2D> connectedBody;
    // The connected body's (or the world's) point the body is kept at, in its space.
    Vec2 linearOffset;
    // Degrees the body is kept turned from the connected one.
    float angularOffset = 0;
    float maxForce = 10000;
    float maxTorque = 10000;
    // How much of the error is corrected each step, 0..1.
    float correctionScale = 0.3f;
    bool autoConfigureOffset = true;
    bool enableCollision = false;

    void SetLinearOffset(Vec2 o);
    void SetAngularOffset(float degrees);
    void SetMaxForce(float newtons);
    void SetMaxTorque(float newtonMetres);
    bool registered() const { return _physics != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* _physics = nullptr;
    b2Joint* _joint = nullptr;
    Rigidbody2D* _builtFor = nullptr;
    Rigidbody2D* _builtTo = nullptr;
    bool _dirty = true;
    bool _offsetsSet = false;  // autoConfigureOffset has been applied
};

}  // namespace breakroom::platform::physics2d
