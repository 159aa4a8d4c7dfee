#pragma once
// PaperTossBot: plays a Paper Toss round as a person does, with one finger. Every touch goes
// through the pointer feed (platform/pointer), so it reaches the launcher exactly as a
// person's touch would.
//
// Whenever a ball can be thrown (the round undecided, balls left, none flying, the launcher
// back home and still), it waits its reaction time, puts the finger on the paper ball, drags
// it back over a few frames and lets go. The pull is chosen so that the throw would drop the
// ball into the bin's opening: the bot flies candidate throws the way the physics steps them
// (gravity, and the fan's push while the ball is inside the fan's zone), from the point of
// release, and picks the one that comes down through the opening's centre.
//
// `skill` (0..1) scales the aim error (degrees) and the power error (a fraction of the speed)
// from their widest at 0 to none at 1, and the reaction time; its draws come from the world's
// Random, so the same seed plays the same round. Playing allocates nothing per frame.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/pointer/PointerFeed.h"

namespace breakroom::game {

class MinigameBots;
class PaperTossGame;

class PaperTossBot : public platform::engine::Component {
public:
    float skill = 0.7f;
    int pointerId = 1;
    platform::engine::Ref<PaperTossGame> game;
    // Seconds from a chance to the touch, at skill 0 and at skill 1.
    platform::engine::Vec2 reactionSeconds{1.0f, 0.3f};
    float aimErrorDegrees = 9;
    float powerError = 0.15f;
    int dragFrames = 8;

    int throws() const { return _throws; }
    float Skill() const;
    // The launch velocity (metres per second) the last throw was planned with, errors included.
    platform::engine::Vec2 plannedLaunch() const { return _plannedLaunch; }

    // The launch velocity from `from` that comes down through `target`, flown with the scene's
    // gravity and fan; false when no throw up to the fastest reaches it.
    bool PlanLaunch(platform::engine::Vec2 from, platform::engine::Vec2 target,
                    platform::engine::Vec2& velocity) const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    enum class Phase { Idle, Reacting, Dragging, Holding };

    bool CanThrow() const;
    bool Plan();
    void Touch(platform::pointer::PointerPhase phase, platform::engine::Vec2 at);
    platform::engine::Vec2 ToScreen(platform::engine::Vec2 world) const;

    Phase _phase = Phase::Idle;
    float _timer = 0;
    int _frame = 0;
    bool _touching = false;
    platform::engine::Vec2 _fingerAt;
    platform::engine::Vec2 _dragFrom;  // screen
    platform::engine::Vec2 _dragTo;
    platform::engine::Vec2 _plannedLaunch;
    int _throws = 0;
};

// Makes the bot known to the game's list of minigame bots, under "Paper Toss".
void RegisterPaperTossBot(MinigameBots& bots);

}  // namespace breakroom::game
