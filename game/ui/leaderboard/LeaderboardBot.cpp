#include "game/ui/leaderboard/LeaderboardBot.h"

#include "game/flow/MinigameBots.h"
#include "game/ui/leaderboard/WindowLeaderBoard.h"
#include "game/ui/screens/ScreenBot.h"
#include "platform/engine/World.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/ui/Button.h"

namespace breakroom::game {

using platform::pointer::PointerPhase;

LeaderboardBot& LeaderboardBot::Attach(platform::engine::World& world) {
    if (LeaderboardBot* bot = world.FindFirstObjectByType<LeaderboardBot>(true))
        return *bot;
    return world.CreateObject("Leaderboard Bot").AddComponent<LeaderboardBot>();
}

platform::ui::Button* LeaderboardBot::ButtonToPress(WindowLeaderBoard& window) {
    if (!window.IsOpen() || !window.HasLadderClimbConcluded())
        return nullptr;
    for (platform::ui::Button* b :
         window.gameObject().GetComponentsInChildren<platform::ui::Button>())
        if (CanPress(window.world(), *b))
            return b;
    return nullptr;
}

void LeaderboardBot::Update() {
    if (_down) {
        platform::pointer::FeedPointer(world(), pointerId, PointerPhase::Up, _at);
        _down = false;
        ++_taps;
        return;
    }
    auto* window = world().FindFirstObjectByType<WindowLeaderBoard>();
    platform::ui::Button* target = window ? ButtonToPress(*window) : nullptr;
    if (!target) {
        _timer = -1;
        return;
    }
    if (_timer < 0) {
        _timer = world().random.Range(reactionSeconds.x, reactionSeconds.y);
        return;
    }
    _timer -= world().time.unscaledDeltaTime();
    if (_timer > 0)
        return;
    _timer = -1;
    platform::engine::RectTransform* rect = target->gameObject().rectTransform();
    if (!rect)
        return;
    _at = platform::pointer::ScreenCentreOf(world(), *rect);
    platform::pointer::FeedPointer(world(), pointerId, PointerPhase::Down, _at);
    _down = true;
}

void RegisterLeaderboardBot(MinigameBots& bots) {
    bots.AddScreenBot("leaderboard", [](platform::engine::World& world, const BotSettings&) {
        LeaderboardBot::Attach(world);
    });
}

}  // namespace breakroom::game
