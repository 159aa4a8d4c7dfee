/*
 * Feeds a circular bar from the round's state. Start hands the window a set of callbacks that read
 * the game each time they are called, and keeps a reference to the bar it gets back. Update then
 * only watches the number of balls thrown and asks for an icon refresh when it changes.
 */
#include "game/minigames/papertoss/PaperTossBallsBar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/minigames/papertoss/PaperTossGame.h"
#include "game/ui/widgets/WindowCircularBars.h"
#include "platform/engine/World.h"

namespace breakroom::game {

namespace engine = platform::engine;

void PaperTossBallsBar::Start() {
    WindowCircularBars* window = bars.Get();
    if (!window || !game) {
        world().log.Error("PaperTossBallsBar '{}': its bar window or game is not set",
                          gameObject().Path());
        return;
    }
    if (!window->IsOpen())
        window->Open();
    // The callbacks capture this copy of the reference, not the component, and look the game up on
    // every call, so each handles a game that has gone.
    engine::Ref<PaperTossGame> round = game;
    CircularBarData data;
    data.Progress = [round] {
        const PaperTossGame* g = round.Get();
        // Also keeps a round with no balls from dividing by zero.
        if (!g || g->balls <= 0)
            return std::nanf("");
        return static_cast<float>(g->ballsLeft()) / static_cast<float>(g->balls);
    };
    data.UpdateRate = updateRate;
    data.EndsOnZero = true;
    data.TargetPosition = anchor;
    data.showTextBubble = true;
    data.UpdateText = [round] {
        const PaperTossGame* g = round.Get();
        return g ? std::to_string(g->ballsLeft()) : std::string();
    };
    data.IsVisible = [round] {
        const PaperTossGame* g = round.Get();
        return g && !g->decided();
    };
    engine::Ref<platform::ui::Sprite> sprite = ballSprite;
    data.GetSprites = [round, sprite] {
        const PaperTossGame* g = round.Get();
        // A negative ball count is raised to 0 first, since the cast would make it an enormous
        // vector size.
        return std::vector<engine::Ref<platform::ui::Sprite>>(
            g ? static_cast<std::size_t>(std::max(g->balls, 0)) : 0u, sprite);
    };
    data.GetSpriteState = [round] {
        std::vector<bool> thrown;
        if (const PaperTossGame* g = round.Get()) {
            // Icons are checked from the front: with 5 balls and 3 left, the first 2 are true.
            for (int i = 0; i < g->balls; ++i)
                thrown.push_back(i < g->balls - g->ballsLeft());
        }
        return thrown;
    };
    _bar = engine::Ref<UI_BarController>(window->AddAndGetCircularBar(std::move(data)));
    _checked = 0;
}

void PaperTossBallsBar::Update() {
    UI_BarController* b = _bar.Get();
    const PaperTossGame* g = game.Get();
    if (!b || !g || !b->IsRunning())
        return;
    const int thrown = g->balls - g->ballsLeft();
    // The refresh runs only when the count has changed, and is skipped once no ball is left.
    if (thrown != _checked && g->ballsLeft() > 0) {
        _checked = thrown;
        b->UpdateSpritesState();
    }
}

}  // namespace breakroom::game
