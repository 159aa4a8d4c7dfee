/*
 * Checks that a controller on the screen's root turns UI input below it into haptic pulses: a
 * button click and a toggle going on count one each, a toggle set to off adds nothing.
 */
#include "game/services/feedback/ButtonsSoundController.h"

#include <gtest/gtest.h>

#include "platform/haptics/HapticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;

TEST(ButtonsSoundController, ButtonsAndTogglesSwitchingOnGiveLightFeedback) {
    World world{WorldDesc{.consoleLog = false}};
    auto& root = world.CreateUIObject("Screen");
    auto& hidden = world.CreateUIObject("Hidden", &root);
    // The button lies under an inactive object, so its click counts only if the controller hooks
    // up inactive children too.
    hidden.SetActive(false);
    auto& button = hidden.AddComponent<platform::ui::Button>();
    auto& toggle = world.CreateUIObject("Toggle", &root).AddComponent<platform::ui::Toggle>();
    root.AddComponent<ButtonsSoundController>();
    world.Step(1.0f / 60);  // hooked up at the end of the frame
    auto& haptics = world.Service<platform::haptics::HapticsService>();
    button.onClick.Invoke();
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(haptics.TotalPlayed(), 2u);
}

}  // namespace
}  // namespace breakroom::game
