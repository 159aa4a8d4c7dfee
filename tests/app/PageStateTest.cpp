// What a web page reads of the game (PageState) and what a tester sets from the page
// (SetStoredGameSetting): the browser test clicks and drags where these say.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/PageState.h"
#include "platform/camera/Screen.h"
#include "platform/store/Settings.h"
#include "platform/ui/UISystem.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

// Loads a scene, reads the JSON text of PageState back through State(), and checks its fields
// against the world. Settings are written as a page would, by passing key and value as text to
// SetStoredGameSetting, and the next State() must show them. Each State() is a snapshot, so it has
// to be taken again after a change.
struct PageStateTest : testing::GameWorldTest {
    // The size goes to both the Screen service and the UI system, each of which holds its own. The
    // tests call it before loading a scene.
    void SetScreen(int w, int h) {
        auto& screen = world->Service<platform::camera::Screen>();
        screen.width = w;
        screen.height = h;
        world->Service<platform::ui::UISystem>().SetScreenSize({w, h});
    }
    nlohmann::json State() { return nlohmann::json::parse(PageState(*world)); }
    // The result points into `s`, so `s` must outlive it and must not be reassigned while it is in
    // use. Null means that no button has that path.
    const nlohmann::json* Button(const nlohmann::json& s, const std::string& path) {
        for (const auto& b : s["buttons"])
            if (b["path"] == path)
                return &b;
        return nullptr;
    }
};

TEST_F(PageStateTest, TheMenuShowsItsButtonsFromTheTopLeftAndTheStoredLevelAndCash) {
    SetScreen(540, 960);
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    nlohmann::json s = State();
    EXPECT_EQ(s["scene"], "Menu");
    EXPECT_TRUE(s["thrower"].is_null());
    const nlohmann::json* play = Button(s, "Canvas/Play");
    ASSERT_TRUE(play) << s.dump();
    const auto centre = MenuPlayButtonCentre(*world);
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ((*play)["x"].get<float>(), centre->x);
    // The centre's y counts up from the bottom, so on a page 960 high a centre at y 200 reads as
    // 760.
    EXPECT_FLOAT_EQ((*play)["y"].get<float>(), 960 - centre->y) << "y runs down the page";

    auto& settings = platform::store::Settings::Of(*world);
    // An empty answer means the value was stored, and a refusal returns some text.
    EXPECT_EQ(SetStoredGameSetting(settings, "Money", "1234"), "");
    EXPECT_EQ(SetStoredGameSetting(settings, "Global/CurrentLevel", "2"), "");
    s = State();
    EXPECT_EQ(s["cash"], 1234);
    EXPECT_EQ(s["level"], 2);
    // Refused, and what was stored stays.
    for (const auto& [key, value] : {std::pair{"Money", "lots"},
                                     {"Money", "-5"},
                                     {"Global/CurrentLevel", "1.5"},
                                     {"Nothing", "1"}}) {
        EXPECT_NE(SetStoredGameSetting(settings, key, value), "") << key << "=" << value;
    }
    s = State();
    EXPECT_EQ(s["cash"], 1234);
    EXPECT_EQ(s["level"], 2);
}

TEST_F(PageStateTest, SettingTheLevelCounterBackBringsThePaydayDownWithIt) {
    auto& settings = platform::store::Settings::Of(*world);
    struct Case {
        int paid;  // -1: never paid
        const char* level;
        int paidAfter;  // -1: still never paid
    };
    // The payday ends as the smaller of the two numbers: 14 with level 3 becomes 3, while 14 with
    // level 20 stays 14. A payday never stored is not created.
    for (const Case c : {Case{14, "3", 3}, Case{14, "14", 14}, Case{14, "20", 14}, Case{7, "0", 0},
                         Case{-1, "20", -1}}) {
        SCOPED_TRACE(std::to_string(c.paid) + " -> " + c.level);
        // The cases share one store. Without this the last case would find the 0 left by the one
        // before it.
        settings.DeleteKey("SalaryPaidLevel");
        if (c.paid >= 0)
            settings.SetInt("SalaryPaidLevel", c.paid);
        ASSERT_EQ(SetStoredGameSetting(settings, "Global/CurrentLevel", c.level), "");
        EXPECT_EQ(settings.HasKey("SalaryPaidLevel"), c.paidAfter >= 0);
        // The default of -1 matches the "never paid" mark, so one comparison serves both kinds of
        // case.
        EXPECT_EQ(settings.GetInt("SalaryPaidLevel", -1), c.paidAfter);
    }
}

TEST_F(PageStateTest, TheDodgeballMatchShowsTheThrowerWithTheBallInHand) {
    SetScreen(540, 960);
    ASSERT_TRUE(world->scenes().LoadSceneNow("Dodgeball"));
    ASSERT_TRUE(StepUntil([&] { return !State()["thrower"].is_null(); }, 2));
    const nlohmann::json s = State();
    EXPECT_EQ(s["scene"], "Dodgeball");
    EXPECT_EQ(s["thrower"]["ballInHand"], true);
    EXPECT_EQ(s["thrower"]["aiming"], false);
}

}  // namespace
}  // namespace breakroom::app
