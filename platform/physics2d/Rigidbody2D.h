#pragma once
// Rigidbody2D: moves its object in the 2D physics (the world's x-y plane; z is left alone).
//
//   Dynamic    moved by the simulation under gravity and contacts; its pose is written back to
//              the transform after each fixed step. Moving the transform by hand teleports it.
//   Kinematic  moved by its velocity (or MovePosition), pushes dynamic bodies, ignores forces.
//   Static     does not move except when its transform is moved.
//
// Its shape is made of the enabled 2D colliders on its object and on child objects without a
// body of their own. `mass` is the body's mass whatever its colliders' areas (the centre of
// mass is their centroid). `constraints` freezes motion along x, along y and the rotation.
// Editor-set fields are the values used when the body is enabled; at run time use the setters.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace breakroom::platform::physics2d {

using engine::Vec2;

class Collider2D;
class PhysicsWorld2D;

enum class BodyType2D { Dynamic, Kinematic, Static };

// Which motions a body is kept from; a bit set.
enum class Constraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr Constraints2D operator|(Constraints2D a, Constraints2D b) {
    return static_cast<Constraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(Constraints2D set, Constraints2D flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) ==
           static_cast<std::uint8_t>(flag);
}

enum class ForceMode2D {
    Force,    // newtons, over the next fixed step
    Impulse,  // newton seconds, at once
};

class Rigidbody2D : public engine::Component {
public:
    ~Rigidbody2D() override;

    BodyType2D bodyType = BodyType2D::Dynamic;
    float mass = 1;        // kilograms; 0 or less is read as 0.0001
    float linearDrag = 0;  // per second; 0 keeps the speed
    float angularDrag = 0.05f;
    float gravityScale = 1;  // times the world's gravity
    Constraints2D constraints = Constraints2D::None;
    // Sweeps the body so that it does not pass through thin colliders between two steps.
    bool continuousCollision = false;

    void SetBodyType(BodyType2D type);
    void SetMass(float kilograms);
    void SetLinearDrag(float value);
    void SetAngularDrag(float value);
    void SetGravityScale(float scale);
    void SetConstraints(Constraints2D c);

    // Metres per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose in the simulation (the transform's after each step).
    Vec2 position() const;
    // Degrees, counter-clockwise.
    float rotation() const;
    // Teleports the body (its velocity is kept) and its transform.
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);
    // Moves the body there during the next step: a kinematic body with the velocity that takes
    // it there, any other body by teleporting.
    void MovePosition(Vec2 p);

    // Kinematic and static bodies ignore forces.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    // True while the body takes part in the simulation (enabled on an active object).
    bool registered() const { return _physics != nullptr; }
    // The colliders that make up the body, once built.
    const std::vector<Collider2D*>& attachedColliders() const { return _colliders; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;

    void Ensure() const;

    PhysicsWorld2D* _physics = nullptr;
    b2Body* _body = nullptr;
    std::vector<Collider2D*> _colliders;
    Vec2 _pendingVelocity;
    float _pendingAngularVelocity = 0;
    Vec2 _lastPosition;  // the pose last written to or read from the transform
    float _lastAngle = 0;
    engine::Quat _lastRotation;  // the rotation last written to or read from the transform
    Vec2 _frozenPosition;        // where a frozen axis stays
    bool _dirty = true;          // its properties must be given to Box2D again
    bool _massDirty = true;
    bool _hasMoveTarget = false;
    Vec2 _moveTarget;
};

}  // namespace breakroom::platform::physics2d
