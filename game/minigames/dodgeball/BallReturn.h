#pragma once
// BallReturn: brings a thrower's ball back to its hand. While the ball is held it sits at
// `hand` (kinematic, following the hand wherever the character goes). A throw lets it fly;
// once it has slowed below `restSpeed` (after at least `minimumFlight` seconds) or at the
// latest `returnAfter` seconds after the throw, it stops being simulated and travels back to
// the hand in `travelSeconds`, and is held again. The thrower keeps the ball throughout.
//
//   Held -(thrower's onRelease)-> Flying -(slow, or time up)-> Returning -(arrives)-> Held
//
// onBallLeft and onBallBack let content follow it (the enemy's brain waits for its ball).
// The thrower's ball is looked up each frame, so a ball handed over at run time is followed.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class ThrowerBase;
class Throwable;

class BallReturn : public platform::engine::Component {
public:
    enum class State { Held, Flying, Returning };

    platform::engine::Ref<ThrowerBase> thrower;
    platform::engine::Ref<platform::engine::SceneObject> hand;
    float returnAfter = 2.5f;
    float restSpeed = 0.6f;
    float minimumFlight = 0.5f;
    float travelSeconds = 0.3f;
    platform::engine::WiredEvent<> onBallLeft;
    platform::engine::WiredEvent<> onBallBack;

    State state() const { return _state; }
    bool IsHeld() const { return _state == State::Held; }
    // Seconds since the throw (Flying) or since the trip back began (Returning).
    float StateSeconds() const { return _seconds; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void OnReleased();
    void BeginReturn(Throwable& ball);
    void Hold(Throwable& ball);

    State _state = State::Held;
    float _seconds = 0;
    platform::engine::Vec3 _from;
    platform::engine::Ref<ThrowerBase> _listening;
};

}  // namespace breakroom::game
