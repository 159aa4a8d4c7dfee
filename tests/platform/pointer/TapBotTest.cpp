// A tap bot waits its reaction time, presses on one frame and releases on the next (the release
// clicks), and CanPress refuses a button something is drawn over.

#include "platform/pointer/TapBot.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::pointer {
namespace {

constexpr float kFrame = 0.1f;

// Taps `target` whenever a player could press it.
class ButtonTapper : public TapBot {
public:
    ui::Button* target = nullptr;

protected:
    void Update() override {
        if (ReleasePress())
            return;
        if (!target || !CanPress(world(), *target)) {
            CancelReaction();
            return;
        }
        if (Reacted())
            Press(*target);
    }
};

struct TapBotTest : ::testing::Test {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    engine::SceneObject& canvas = world.CreateUIObject("Canvas");
    ui::Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        world.Service<ui::UISystem>().SetScreenSize({1080, 1920});
        canvas.AddComponent<ui::Canvas>();
        engine::SceneObject& b = world.CreateUIObject("Button", &canvas);
        b.rectTransform()->SetSizeDelta({200, 100});
        b.AddComponent<ui::Image>();
        button = &b.AddComponent<ui::Button>();
        button->onClick.Add([this] { ++clicks; });
        world.Step(kFrame);
    }
};

TEST_F(TapBotTest, WaitsItsReactionThenClicksOnTheReleaseFrame) {
    auto& bot = AttachBot<ButtonTapper>(world, "Tapper");
    EXPECT_EQ(&AttachBot<ButtonTapper>(world, "Tapper"), &bot);  // found, not made again
    bot.reactionSeconds = {0.25f, 0.25f};
    bot.target = button;
    // Draw frame, then 0.1 s counted down a frame: the press lands on the fourth frame.
    for (int frame = 0; frame < 4; ++frame) {
        world.Step(kFrame);
        EXPECT_EQ(clicks, 0) << "frame " << frame;
    }
    world.Step(kFrame);  // the release
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bot.taps(), 1);
}

TEST_F(TapBotTest, CanPressRefusesAButtonCoveredOrNotInteractable) {
    EXPECT_TRUE(CanPress(world, *button));
    button->interactable = false;
    EXPECT_FALSE(CanPress(world, *button));
    button->interactable = true;
    engine::SceneObject& cover = world.CreateUIObject("Cover", &canvas);
    cover.rectTransform()->SetSizeDelta({400, 400});
    cover.AddComponent<ui::Image>();
    world.Step(kFrame);
    EXPECT_FALSE(CanPress(world, *button));
}

}  // namespace
}  // namespace breakroom::platform::pointer
