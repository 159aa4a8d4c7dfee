/*
 * Shows the match's state on screen: the opponent's name, the remaining hearts and the fade-in.
 * The two public heart methods differ only in the array and log word they pass to DeactivateLive,
 * which holds the index in range, punches the heart and hides it afterwards.
 */
#include "game/minigames/dodgeball/GameplayWindow.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::SceneObject;

namespace {
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
}  // namespace

int GameplayWindow::PreProcessClamp(int num) {
    // Holds the index inside the three-element arrays: -1 becomes 0 and 5 becomes 2. An
    // out-of-range number therefore acts on the nearest end heart.
    return std::clamp(num, 0, kHearts - 1);
}

void GameplayWindow::PopulateEnemyName(std::string enemyName) {
    if (platform::ui::TextLabel* label = enemyText.Get())
        label->text = std::move(enemyName);
    else
        world().log.Warning("GameplayWindow '{}' has no label for the opponent's name",
                            gameObject().Path());
}

void GameplayWindow::DeactivatePlayerLive(int num) {
    DeactivateLive(playerLives, num, "player");
}

void GameplayWindow::DeactivateEnemyLive(int num) {
    DeactivateLive(enemyLives, num, "opponent");
}

void GameplayWindow::DeactivateLive(Hearts& hearts, int num, const char* side) {
    const int index = PreProcessClamp(num);
    SceneObject* heart = hearts[static_cast<std::size_t>(index)].Get();
    // An unset heart costs only a warning, so a screen with missing hearts keeps working.
    if (!heart) {
        world().log.Warning("GameplayWindow '{}': {} heart {} is not set", gameObject().Path(),
                            side, index);
        return;
    }
    // One value serves all three axes, so the heart swings without distortion.
    const float u = uniformHeartScaleUp;
    // The punch is tied to the heart, so its OnComplete runs only while the heart is alive:
    // a plain pointer is enough, and it fits std::function's own buffer (no allocation).
    platform::tween::PunchScale(heart->transform(), {u, u, u}, heartScaleUpDuration, kPunchVibrato,
                                kPunchElasticity)
        .OnComplete([heart] { heart->SetActive(false); });
}

void GameplayWindow::Unfade() {
    // Without a canvas group there is nothing to fade and the call does nothing.
    if (platform::ui::CanvasGroup* group = Group())
        platform::tween::Fade(*group, 1.0f, appearDuration);
}

}  // namespace breakroom::game
