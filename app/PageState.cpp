/*
 * Takes a snapshot of the game as JSON text, gathered afresh on each call with nothing kept
 * between calls. The level and cash come from the stored settings, so they show what was last
 * stored there, while the scene, buttons and thrower are looked up in the world. A value that does
 * not exist is written as null, so the reader finds the same top-level keys every time.
 */
#include "app/PageState.h"

#include <nlohmann/json.hpp>

#include "app/GameWorld.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameManager.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/dodgeball/Throwable.h"
#include "platform/camera/Screen.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"

namespace breakroom::app {

using namespace platform;

std::string PageState(engine::World& world) {
    // The ordered form keeps keys in the order they are added.
    nlohmann::ordered_json out;
    out["scene"] = world.scenes().activeSceneName();
    const store::SettingsStore& settings = store::Settings::Of(world);
    const std::string levelKey =
        std::string(kSavedGlobalPrefix) + game::LevelsManager::kCurrentLevelVariable;
    const std::string moneyKey(game::CurrencyController::kMoneyKey);
    // KeepGlobalsSaved stores numbers as floats, so the level is cut to a whole number: 3.0 is
    // written as 3.
    out["level"] =
        settings.HasKey(levelKey)
            ? nlohmann::ordered_json(static_cast<std::int64_t>(settings.GetFloat(levelKey)))
            : nlohmann::ordered_json(nullptr);
    out["cash"] = settings.HasKey(moneyKey) ? nlohmann::ordered_json(settings.GetInt(moneyKey))
                                            : nlohmann::ordered_json(nullptr);
    const float height = static_cast<float>(world.Service<camera::Screen>().height);
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (ui::Button* button : world.FindObjectsByType<ui::Button>()) {
        engine::RectTransform* rect = button->gameObject().rectTransform();
        if (!rect || !button->isActiveAndEnabled() || !button->IsInteractable())
            continue;
        // The centre's y counts up from the bottom and the page's counts down from the top: with a
        // height of 960, a centre at 130 becomes 830.
        const engine::Vec2 centre = pointer::ScreenCentreOf(world, *rect);
        buttons.push_back(
            {{"path", button->gameObject().Path()}, {"x", centre.x}, {"y", height - centre.y}});
    }
    out["buttons"] = std::move(buttons);
    out["thrower"] = nullptr;
    if (auto* thrower = world.FindFirstObjectByType<game::PlayerArrowThrower>()) {
        game::Throwable* ball = thrower->GetThrowable();
        // A ball without a body counts as in hand; one with a body does so only while the body is
        // kinematic.
        physics3d::Rigidbody* body = ball ? ball->Body.Get() : nullptr;
        out["thrower"] = {
            {"ready", thrower->isActiveAndEnabled() && thrower->IsGameStarted() &&
                          thrower->IsListeningToInput()},
            {"aiming", thrower->IsAiming()},
            {"ballInHand",
             ball && ball->gameObject().activeInHierarchy() && (!body || body->isKinematic)},
        };
    }
    return out.dump();
}

}  // namespace breakroom::app
