#pragma once
// ThrowerBase: what every dodgeball thrower shares: the ball it holds now and the launch.
// A throw makes the held ball's body dynamic, stops it and launches it at
// `force` × `maxThrowForce` × unit interval metres per second. The thrower never brings a
// thrown ball back: it stays the held ball (unless `autoRemoveOnThrow`), and putting it back
// in the hand is the scene's task.

#include <cstdint>

#include "game/scripting/FloatReference.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace breakroom::game {

class Throwable;

class ThrowerBase : public platform::engine::Component {
public:
    // Launch speed, metres per second, at unit interval 1 and a unit direction.
    FloatReference maxThrowForce = 10.0f;
    // Handed to the thrower when it is created, if set.
    platform::engine::Ref<Throwable> targetThrowable;
    // Let go of the ball after each throw.
    bool autoRemoveOnThrow = false;
    // Raised after each launch.
    platform::engine::WiredEvent<> onRelease;

    // The ball held now, or nullptr.
    Throwable* GetThrowable() const { return _isProvided ? _throwable.Get() : nullptr; }
    platform::engine::Transform* ThrowableTransform() const;
    bool IsProvided() const { return _isProvided; }

    virtual void ProvideThrowable(Throwable* ball);
    virtual void RemoveThrowable();
    // Launches the held ball at `force` × maxThrowForce × `unitInterval` (nothing without a
    // ball), then raises onRelease.
    virtual void Throw(platform::engine::Vec3 force, float unitInterval);
    // Throw with `force` made unit length.
    virtual void ThrowNormalized(platform::engine::Vec3 force, float unitInterval);

    // Puts a scene-object id on the held ball's ignore list (nothing without a ball).
    void ProvideIgnoreID(std::uint64_t id);

protected:
    void Awake() override;

private:
    platform::engine::Ref<Throwable> _throwable;
    platform::engine::Ref<platform::engine::SceneObject> _throwableObject;
    bool _isProvided = false;
};

}  // namespace breakroom::game
