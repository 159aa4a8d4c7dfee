// The screens around play: the end screen's panels, the gameplay screen's step panel and its
// late registration, and the screen bot's choice of what to press.

#include <gtest/gtest.h>

#include "game/ui/screens/GameScreens.h"
#include "game/ui/screens/ScreenBot.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace breakroom::game {
namespace {

using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::SceneObject;
using platform::engine::World;
using platform::ui::CanvasGroup;

class GameScreensTest : public ::testing::Test {
protected:
    World world;
    // Declared after world, so it is destroyed first, while the log it listens to still exists.
    LogCapture log{world.log};

    template <class T>
    T& MakeWindow(const std::string& name) {
        SceneObject& o = world.CreateUIObject(name);
        // The group is added before the window component, so the component finds it from its first
        // moment.
        o.AddComponent<CanvasGroup>();
        return o.AddComponent<T>();
    }
    WindowManager& MakeManager() {
        SceneObject& o = world.CreateObject("Windows");
        // The manager is added while its object is inactive, so its field can be set before
        // activation starts it. On an active object it would start with the field's default.
        o.SetActive(false);
        auto& m = o.AddComponent<WindowManager>();
        m._initialWindow = "";
        o.SetActive(true);
        return m;
    }
};

TEST_F(GameScreensTest, TheEndScreenShowsOnePanelAndClosingHidesBoth) {
    auto& end = MakeWindow<WindowEndGameplay>("End");
    SceneObject& won = world.CreateUIObject("Won", &end.gameObject());
    SceneObject& lost = world.CreateUIObject("Lost", &end.gameObject());
    end.WinPanel = &won;
    end.LosePanel = &lost;
    struct Case {
        bool win;
        bool wonShown, lostShown;
    };
    // The same window goes through both rounds, so the win must undo whatever the loss left
    // behind.
    for (const Case c : {Case{false, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(c.win ? "won" : "lost");
        end.Open();
        end.Init(c.win);
        EXPECT_EQ(won.activeSelf(), c.wonShown);
        EXPECT_EQ(lost.activeSelf(), c.lostShown);
        // The counter lives for one pass only and the callback refers to it, so each pass sets its
        // own callback before closing.
        int completed = 0;
        end.SetOnComplete([&] { ++completed; });
        end.Close();
        EXPECT_FALSE(end.IsOpen());
        EXPECT_FALSE(won.activeSelf());
        EXPECT_FALSE(lost.activeSelf());
        EXPECT_EQ(completed, 1) << "the framework's close still runs the callback";
    }
    // Without panels nothing fails.
    auto& none = MakeWindow<WindowEndGameplay>("None");
    // Both panel pointers are null here, and Init and Close must get by without them.
    none.Init(true);
    none.Close();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GameScreensTest, TheGameplayScreenTogglesItsPanelAndJoinsARegistryMadeBeforeIt) {
    // The manager comes first on purpose: the window made next did not exist when the manager
    // registered its windows, so it has to join by itself.
    MakeManager();
    ASSERT_TRUE(WindowManager::IsReady());
    auto& gameplay = MakeWindow<WindowMainGameplay>("Gameplay");
    EXPECT_EQ(WindowManager::GetWindow<WindowMainGameplay>(), &gameplay)
        << "a window made after the registration is adopted";
    EXPECT_FALSE(gameplay.IsOpen()) << "adopted hidden, as registered windows are";
    SceneObject& steps = world.CreateUIObject("Steps", &gameplay.gameObject());
    gameplay.SetPanelObjectState(false);  // no panel yet: nothing happens
    gameplay.stepsPanel = &steps;
    gameplay.SetPanelObjectState(false);
    EXPECT_FALSE(steps.activeSelf());
    gameplay.SetPanelObjectState(true);
    EXPECT_TRUE(steps.activeSelf());
    // No sequence controller was set up, so the answer is null and callers have to expect that.
    EXPECT_EQ(gameplay.SequenceUIController(), nullptr);

    // A second gameplay screen is left out with an error; the first stays registered.
    auto& second = MakeWindow<WindowMainGameplay>("Second");
    EXPECT_EQ(WindowManager::GetWindow<WindowMainGameplay>(), &gameplay);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "two windows of class WindowMainGameplay"));
}

TEST_F(GameScreensTest, TheScreenBotPressesOnlyShownMarkedButtons) {
    // Without an interface nothing can be pressed: the check refuses a hidden or inert button.
    SceneObject& o = world.CreateUIObject("Button");
    // The button's own group is fully transparent, which is enough for CanPress to refuse it.
    o.AddComponent<CanvasGroup>().alpha = 0;
    auto& button = o.AddComponent<platform::ui::Button>();
    EXPECT_FALSE(CanPress(world, button));
    ScreenBot& bot = ScreenBot::Attach(world);
    EXPECT_EQ(&ScreenBot::Attach(world), &bot) << "one bot per scene";
    // Two seconds of frames give the bot time to act, so a count of zero means it refused and not
    // that it had no turn.
    world.StepFrames(120, 1.0f / 60);
    EXPECT_EQ(bot.taps(), 0);
}

}  // namespace
}  // namespace breakroom::game
