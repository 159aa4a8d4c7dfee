#pragma once
// DodgeballBot: plays the player's side of the dodgeball match as a person does, with one
// finger on the screen. Every touch goes through the pointer feed (platform/pointer), so it
// reaches the interface and the touch layer exactly as a person's touch would.
//
//  - Before the match: once the start screen's button can be pressed, it taps the button's
//    centre on screen (found from the button's rectangle, as a finger would find it).
//  - In the match: whenever the player stands, holds a ball in the hand and the enemy can be
//    hit, it waits its reaction time, puts the finger down, drags over a few frames and lifts
//    it. The drag is chosen so that the throw it makes would carry the ball to the enemy's
//    chest, allowing for gravity: the drag's direction in the arrow's plane gives the throw's
//    direction, its length over the full-power length (eased) the power, as
//    PlayerArrowThrower reads them. While dragging it aims again every frame at where the enemy
//    is and from where the ball is, as a person follows the target with the arrow, and it
//    lifts the finger once the aim has stayed put for a few frames.
//
// `skill` (0..1) scales the aim error, the power error and the reaction time; its random draws
// come from the world's Random, so the same seed plays the same match. Pieces left unset are
// found: the match manager's player, enemy and start screen, else the first of each kind.
// Playing allocates nothing per frame.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/pointer/PointerFeed.h"

namespace breakroom::game {

class BallReturn;
class EnemyCompetitor;
class HomeWindow;
class PlayerArrowThrower;
class PlayerCompetitor;

class DodgeballBot : public platform::engine::Component {
public:
    // 0 plays worst, 1 best; values outside are read as the nearest end.
    float skill = 0.7f;
    // The finger the bot touches with (1 and up are fingers, 0 would be the mouse).
    int pointerId = 1;
    platform::engine::Ref<PlayerCompetitor> player;
    platform::engine::Ref<EnemyCompetitor> enemy;
    platform::engine::Ref<HomeWindow> homeWindow;
    // Seconds from seeing a chance to touching, at skill 0 and at skill 1 (each draw varies by
    // a fifth either way).
    platform::engine::Vec2 reactionSeconds{1.2f, 0.25f};
    // The widest aim error (degrees in the arrow's plane) and power error (fraction of the
    // power aimed for), both at skill 0, shrinking to none at skill 1. Small errors are
    // likelier than large ones. About two degrees already miss a body across the court.
    float aimErrorDegrees = 6;
    float powerError = 0.12f;
    // Frames the drag takes at skill 0 and at skill 1.
    int slowDragFrames = 10;
    int fastDragFrames = 4;

    // Finger downs so far on the start button and for throws; releases that threw.
    int StartTaps() const { return _startTaps; }
    int Drags() const { return _drags; }
    int Throws() const { return _throws; }
    // The finger is on the screen now.
    bool IsTouching() const { return _touching; }
    // The launch velocity (metres per second) the last drag was made for, errors included.
    platform::engine::Vec3 PlannedLaunch() const { return _plannedLaunch; }

    // The skill as the bot reads it, 0..1.
    float Skill() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    enum class Phase { Idle, Reacting, Dragging, Releasing, Thrown };

    void FindPieces();
    void UpdateStart(float dt);
    void UpdateThrow(float dt);
    bool CanStartThrow() const;
    bool CanKeepThrowing() const;
    bool BallInHand() const;
    bool IsMatchOver() const;
    // Plans the drag from `start` (screen pixels) that throws at the enemy now; false when no
    // throw can be aimed (nothing to aim with or at).
    bool PlanDrag(platform::engine::Vec2 start, platform::engine::Vec2& drag,
                  platform::engine::Vec3& launch) const;
    platform::engine::Vec3 TargetPoint() const;
    // Where the held ball will be once the thrower has turned the character to `facing`
    // (local to the character's parent): it turns with the character when the scene holds it
    // at a point the character carries, else it stays where it is.
    platform::engine::Vec3 HeldBallAfterTurn(platform::engine::Vec3 facing) const;
    void Touch(platform::pointer::PointerPhase phase, platform::engine::Vec2 at);
    void Lift();

    Phase _phase = Phase::Idle;
    float _timer = 0;
    bool _touching = false;
    bool _startTouch = false;  // the finger down is on the start button
    platform::engine::Vec2 _fingerStart;
    platform::engine::Vec2 _fingerAt;
    int _dragFrame = 0;
    int _dragFrames = 1;
    int _stableFrames = 0;
    float _aimError = 0;    // radians
    float _powerScale = 1;  // the power error as a factor
    platform::engine::Vec3 _plannedLaunch;
    int _startTaps = 0;
    int _drags = 0;
    int _throws = 0;
    platform::engine::Ref<PlayerArrowThrower> _thrower;
    // The scene's return of the thrower's ball, when it has one: it says when the ball is back.
    platform::engine::Ref<BallReturn> _ballReturn;
};

}  // namespace breakroom::game

namespace breakroom::game {

class MinigameBots;

// Makes DodgeballBot the bot of the minigame "Dodgeball" (see MinigameBots).
void RegisterDodgeballBot(MinigameBots& bots);

}  // namespace breakroom::game
