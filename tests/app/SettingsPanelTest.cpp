// The home screen's settings panel on the real content: each row is a toggle that shows the
// saved state of its setting as soon as the panel opens, and a player's press on the row plays
// the click and flips the setting, the toggle and what the row shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/flow/PlayerData.h"
#include "game/services/feedback/SoundManager.h"
#include "game/ui/popup/GamePopups.h"
#include "platform/haptics/HapticsService.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/pointer/TapBot.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using namespace platform;

struct SettingsPanel : testing::GameWorldTest {
    // The text the row shows for its state: "On", "Off", or what is wrong (a row whose
    // toggle disagrees with its text).
    std::string Shown(const std::string& row) {
        engine::SceneObject* on = FindOnCanvas("Settings/Panel/" + row + "/On");
        engine::SceneObject* off = FindOnCanvas("Settings/Panel/" + row + "/Off");
        if (!on || !off)
            return "no marks";
        if (on->activeInHierarchy() == off->activeInHierarchy())
            return on->activeInHierarchy() ? "both" : "neither";
        auto* toggle = FindOnCanvas("Settings/Panel/" + row)->GetComponent<ui::Toggle>();
        if (!toggle)
            return "no toggle";
        if (toggle->isOn != on->activeInHierarchy())
            return "toggle disagrees";
        auto* text = (on->activeInHierarchy() ? on : off)->GetComponent<ui::Text>();
        return text ? text->text : "no text";
    }
};

TEST_F(SettingsPanel, EachToggleRowShowsTheSavedStateAndFlipsOnPress) {
    struct Case {
        bool soundSaved;
        bool hapticsSaved;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "sound " << c.soundSaved << ", haptics " << c.hapticsSaved);
        auto& settings = store::Settings::Of(*world);
        settings.SetInt(game::GamePopups::kWelcomeShownKey, 1);  // no popup over the corner
        settings.SetInt(game::SoundManager::kHapticsKey, c.hapticsSaved ? 1 : 0);
        game::PlayerData::Instance().soundSetting = c.soundSaved;
        ASSERT_TRUE(game::PlayerData::Instance().SaveDataNow());
        game::PlayerData::Create();  // read back from the file, as at the next start

        engine::LogCapture log(world->log);
        ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
        world->Step(kFrame);
        ASSERT_TRUE(TapButton("Settings")) << "the gear opens the panel";
        ASSERT_TRUE(FindOnCanvas("Settings/Panel")->activeInHierarchy());
        const auto word = [](bool on) { return std::string(on ? "On" : "Off"); };
        EXPECT_EQ(Shown("Sound"), word(c.soundSaved));
        EXPECT_EQ(Shown("Haptics"), word(c.hapticsSaved));

        ASSERT_TRUE(TapButton("Settings/Panel/Sound"));
        EXPECT_EQ(Shown("Sound"), word(!c.soundSaved));
        EXPECT_EQ(game::PlayerData::Instance().soundSetting, !c.soundSaved) << "and saved";
        EXPECT_EQ(Shown("Haptics"), word(c.hapticsSaved)) << "the other row keeps its state";

        auto& haptics = world->Service<haptics::HapticsService>();
        const auto felt = haptics.Recorded().size();
        ASSERT_TRUE(TapButton("Settings/Panel/Haptics"));
        EXPECT_EQ(Shown("Haptics"), word(!c.hapticsSaved));
        EXPECT_EQ(haptics.Recorded().size(), felt + (c.hapticsSaved ? 0 : 1))
            << "switching haptics on is felt, switching them off is not";
        EXPECT_EQ(settings.GetInt(game::SoundManager::kHapticsKey, -1), c.hapticsSaved ? 0 : 1);

        ASSERT_TRUE(TapButton("Settings/Panel/Sound"));
        EXPECT_EQ(Shown("Sound"), word(c.soundSaved)) << "a second press flips it back";
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u)
            << "each press plays the menu's click";
    }
}

// Buying "No ads" takes its row out of the panel, and the panel's background closes up under
// the rows left, at once and at the next start: no empty band where the row was.
TEST_F(SettingsPanel, TheNoAdsRowLeavesNoGapWhenAdsAreRemoved) {
    store::Settings::Of(*world).SetInt(game::GamePopups::kWelcomeShownKey, 1);
    const auto bottomGap = [&] {
        // The panel's lower edge below the lowest active row's, in the panel's own space.
        engine::RectTransform* panel = FindOnCanvas("Settings/Panel")->rectTransform();
        float lowest = panel->rect().Max().y;
        for (const char* row : {"Sound", "Haptics", "No Ads"}) {
            engine::SceneObject* o = FindOnCanvas(std::string("Settings/Panel/") + row);
            if (o->activeInHierarchy())
                lowest = std::min(
                    lowest, o->rectTransform()->localPosition().y + o->rectTransform()->rect().y);
        }
        return lowest - panel->rect().y;
    };
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "ads on, then removed" : "the next start");
        ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
        world->Step(kFrame);
        ASSERT_TRUE(TapButton("Settings"));
        world->Step(kFrame);
        const float padding = bottomGap();
        EXPECT_GT(padding, 0.0f);
        if (start == 0) {
            ASSERT_TRUE(FindOnCanvas("Settings/Panel/No Ads")->activeInHierarchy());
            ASSERT_TRUE(TapButton("Settings/Panel/No Ads"));
            world->Step(kFrame);
            EXPECT_FALSE(FindOnCanvas("Settings/Panel/No Ads")->activeInHierarchy());
            EXPECT_NEAR(bottomGap(), padding, 1.0f) << "the panel closes up under Haptics";
        } else {
            EXPECT_FALSE(FindOnCanvas("Settings/Panel/No Ads")->activeInHierarchy());
        }
    }
}

}  // namespace
}  // namespace breakroom::app
