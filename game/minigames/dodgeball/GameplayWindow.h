#pragma once
// GameplayWindow: the dodgeball match's screen: the opponent's name and both sides' three life
// hearts. A lost life punches its heart's scale and hides the heart when the punch ends; a
// heart stays hidden for the rest of the match. A window of the interface, registered by the
// scene's WindowManager; the match fades it in (Unfade) when the play starts.

#include <array>
#include <string>

#include "game/ui/windows/WindowBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::ui {
class TextLabel;
}  // namespace breakroom::platform::ui

namespace breakroom::game {

class GameplayWindow : public WindowBase {
public:
    static constexpr int kHearts = 3;
    using Hearts = std::array<platform::engine::Ref<platform::engine::SceneObject>, kHearts>;

    Hearts playerLives;
    Hearts enemyLives;
    // Fade-in seconds.
    float appearDuration = 0.2f;
    // How far a heart's scale swings (on every axis, relative to its scale), and for how long.
    float uniformHeartScaleUp = 0.62f;
    float heartScaleUpDuration = 0.35f;
    platform::engine::Ref<platform::ui::TextLabel> enemyText;

    void PopulateEnemyName(std::string enemyName);
    // Punches and then hides heart `num` (held to 0..2) of the player or of the opponent.
    void DeactivatePlayerLive(int num);
    void DeactivateEnemyLive(int num);
    // Fades the screen in.
    void Unfade();
    // `num` held to 0..2, the heart indexes.
    static int PreProcessClamp(int num);

private:
    void DeactivateLive(Hearts& hearts, int num, const char* side);
};

}  // namespace breakroom::game
