/*
 * Runs a three-state cycle that carries a thrown ball back to the hand. Start subscribes to the
 * thrower's release event, which is what moves the cycle into flight; LateUpdate then advances it
 * once a frame. _seconds is shared by the flight and the trip back, so it is reset at each change
 * of state.
 */
#include "game/minigames/dodgeball/BallReturn.h"

#include <algorithm>

#include "game/minigames/dodgeball/Throwable.h"
#include "game/minigames/dodgeball/ThrowerBase.h"
#include "platform/engine/World.h"
#include "platform/physics3d/Rigidbody.h"

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::Vec3;

void BallReturn::Start() {
    ThrowerBase* t = thrower.Get();
    if (!t) {
        world().log.Error("BallReturn '{}' has no thrower; its ball never comes back",
                          gameObject().Path());
        return;
    }
    if (!hand.Get())
        world().log.Error("BallReturn '{}' has no hand to hold the ball at", gameObject().Path());
    // The callback holds a reference and looks it up when the event fires, rather than relying on
    // a raw this.
    Ref<BallReturn> self(this);
    t->onRelease.Add([self] {
        if (BallReturn* r = self.Get())
            r->OnReleased();
    });
    // Set only once subscribed; LateUpdate reads the ball through it, so without a thrower nothing
    // moves.
    _listening = t;
}

void BallReturn::OnReleased() {
    _state = State::Flying;
    _seconds = 0;
    onBallLeft.Invoke();
}

void BallReturn::LateUpdate() {
    ThrowerBase* t = _listening.Get();
    Throwable* ball = t ? t->GetThrowable() : nullptr;
    if (!ball)
        return;
    const float dt = world().time.deltaTime();
    switch (_state) {
        case State::Held:
            Hold(*ball);
            break;
        case State::Flying: {
            _seconds += dt;
            platform::physics3d::Rigidbody* body = ball->Body.Get();
            // A ball without a body never counts as slow and comes back on returnAfter alone.
            const bool slow = body && body->velocity().Magnitude() < restSpeed;
            if (_seconds >= returnAfter || (_seconds >= minimumFlight && slow))
                BeginReturn(*ball);
            break;
        }
        case State::Returning: {
            _seconds += dt;
            platform::engine::SceneObject* target = hand.Get();
            // The hand is read anew each frame, so the ball lands on it even if it moves during
            // the trip.
            const Vec3 to = target ? target->transform().position() : _from;
            // A travel time of zero or less finishes at once and avoids the division.
            const float t01 = travelSeconds > 0 ? std::min(_seconds / travelSeconds, 1.0f) : 1.0f;
            // Eased in and out, so the ball lifts off and lands softly.
            const float s = t01 * t01 * (3 - 2 * t01);
            // A quarter of the way through the time, s is 0.0625 * 2.5, about 0.16; at the end it
            // is exactly 1.
            ball->transform().SetPosition(Vec3::LerpUnclamped(_from, to, s));
            if (t01 >= 1) {
                // The state changes before the event, so listeners already see the ball as held.
                _state = State::Held;
                _seconds = 0;
                onBallBack.Invoke();
            }
            break;
        }
    }
}

void BallReturn::BeginReturn(Throwable& ball) {
    if (platform::physics3d::Rigidbody* body = ball.Body.Get()) {
        body->SetVelocity(Vec3::Zero());
        body->SetAngularVelocity(Vec3::Zero());
        body->SetKinematic(true);
    }
    _from = ball.transform().position();
    _state = State::Returning;
    _seconds = 0;
}

void BallReturn::Hold(Throwable& ball) {
    if (platform::engine::SceneObject* target = hand.Get())
        ball.transform().SetPosition(target->transform().position());
}

}  // namespace breakroom::game
