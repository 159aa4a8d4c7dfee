/*
 * Plays Staple Stack by planning one tap per hanging staple and sending it as pointer events.
 * Update picks a swing time near a future middle crossing, waits for the game's swing clock to
 * reach it, presses, and lifts on the following Update. It never calls Drop itself; it only reads
 * the game's state to time the press.
 */
#include "game/minigames/staplestack/StapleStackBot.h"

#include <algorithm>
#include <cmath>

#include "game/flow/MinigameBots.h"
#include "game/minigames/staplestack/StapleStackGame.h"
#include "platform/camera/Screen.h"
#include "platform/engine/World.h"
#include "platform/pointer/PointerFeed.h"

namespace breakroom::game {

using namespace platform;
using pointer::PointerPhase;

// NaN and infinity count as 0, because std::clamp would let NaN through into the tap time. Other
// values are limited, so 1.7 plays as 1.
float StapleStackBot::Skill() const {
    return std::isfinite(skill) ? std::clamp(skill, 0.0f, 1.0f) : 0.0f;
}

// Lifts a finger that is still down, since no further Update would send the matching Up.
void StapleStackBot::OnDisable() {
    if (_touching)
        pointer::FeedPointer(world(), pointerId, PointerPhase::Up, _fingerAt);
    _touching = false;
}

void StapleStackBot::Update() {
    // Runs before the CanDrop check, because the tap itself usually makes CanDrop false and the
    // finger must still come up.
    if (_touching) {
        pointer::FeedPointer(world(), pointerId, PointerPhase::Up, _fingerAt);
        _touching = false;
    }
    if (!game)
        game = engine::Ref<StapleStackGame>(world().FindFirstObjectByType<StapleStackGame>());
    StapleStackGame* g = game.Get();
    // Forgetting the plan here means a tap time worked out for one staple is not carried over to
    // the next.
    if (!g || !g->CanDrop()) {
        _planned = false;
        return;
    }
    const float now = g->SwingTime();
    if (!_planned) {
        const float s = Skill();
        const float react = reactionSeconds.x + (reactionSeconds.y - reactionSeconds.x) * s;
        const float half = g->SwingPeriod() / 2;
        // Rounds up to the next half period. With period 1.6, now 1.0 and the default skill 0.7,
        // react is 0.24, so 1.24 / 0.8 = 1.55 rounds up to 2 and the crossing is at 1.6.
        // SwingPeriod is at least 0.1, so the division is sound.
        const float crossing = std::ceil((now + react) / half) * half;
        // At skill 0.7 this is 0.14 * 0.37, about 0.052 seconds either way.
        const float widest = timingError * (1 - 0.9f * s);
        _tapAt = crossing + world().random.Range(-widest, widest);
        _planned = true;
    }
    if (now < _tapAt)
        return;
    // Anywhere on the screen drops the staple; a thumb taps the lower middle.
    const auto& screen = world().Service<camera::Screen>();
    _fingerAt = {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.3f};
    pointer::FeedPointer(world(), pointerId, PointerPhase::Down, _fingerAt);
    _touching = true;
    _planned = false;
    ++_taps;
}

void RegisterStapleStackBot(MinigameBots& bots) {
    // Only the skill is taken from the settings; the other fields keep their defaults, and the new
    // bot finds its game in its first Update.
    bots.AddMinigameBot("Staple Stack", [](engine::World& world, const BotSettings& s) {
        world.CreateObject("Staple Stack Bot").AddComponent<StapleStackBot>().skill = s.skill;
    });
}

}  // namespace breakroom::game
