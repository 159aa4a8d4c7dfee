/*
 * Taps the leaderboard's button through a small per-frame cycle: release an earlier press, look
 * for a button, wait out the reaction, press. Nothing is remembered about the window, which is
 * looked up afresh on each pass.
 */
#include "game/ui/leaderboard/LeaderboardBot.h"

#include "game/flow/MinigameBots.h"
#include "game/ui/leaderboard/WindowLeaderBoard.h"
#include "game/ui/screens/ScreenBot.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace breakroom::game {

LeaderboardBot& LeaderboardBot::Attach(platform::engine::World& world) {
    return platform::pointer::AttachBot<LeaderboardBot>(world, "Leaderboard Bot");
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
    // A frame that releases a press does nothing else, so a new press cannot begin on it.
    if (ReleasePress())
        return;
    auto* window = world().FindFirstObjectByType<WindowLeaderBoard>();
    platform::ui::Button* target = window ? ButtonToPress(*window) : nullptr;
    // Dropping the wait here means time counted for one button is not carried over to a later one.
    if (!target) {
        CancelReaction();
        return;
    }
    if (Reacted())
        Press(*target);
}

void RegisterLeaderboardBot(MinigameBots& bots) {
    bots.AddScreenBot("leaderboard", [](platform::engine::World& world, const BotSettings&) {
        LeaderboardBot::Attach(world);
    });
}

}  // namespace breakroom::game
