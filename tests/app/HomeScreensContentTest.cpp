// The home screen and its windows on the real content, driven as a player drives them: every
// button's click is felt (a light haptic tap), Play shows the level it starts and takes the
// banner away, the shop's no-ads offer is gone once bought, a payday's boosted claim asks for
// its own rewarded video, the payday bar fills over the week, the menu plays its music, and
// the end screen names the level won and shows the cash.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/PlayTarget.h"
#include "game/flow/GameManager.h"
#include "game/flow/MiniGamesData.h"
#include "game/flow/SimpleMinigame.h"
#include "game/services/feedback/SoundManager.h"
#include "game/ui/popup/GamePopups.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioSource.h"
#include "platform/haptics/HapticsService.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/pointer/TapBot.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vscript/EventBus.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using namespace platform;

// Drives the real menu, shop, reward and end screens as a player would and checks what is then
// shown, stored or felt. Tests of the menu write their settings or the level counter before
// LoadSceneNow, so the scene comes up in that state, then step frames and tap buttons by path.
// Tests of the end screen load a play target instead and bring the result about directly. The base
// SetUp has to run first, because counting the popups as shown already needs the world.
struct HomeScreens : testing::GameWorldTest {
    void SetUp() override {
        testing::GameWorldTest::SetUp();
        // The welcome and unlock popups count as met, so nothing covers the home screen.
        game::GamePopups::CountAllAsShown(*world);
    }
    // Counts the Light entries in the service's record and ignores other kinds. The number is a
    // running total since the last ClearRecorded, so a caller clears the record first and then
    // expects 1, 2 and so on.
    std::size_t LightTaps() {
        std::size_t n = 0;
        for (const auto& p : world->Service<haptics::HapticsService>().Recorded())
            n += p.kind == haptics::HapticFeedback::Light ? 1 : 0;
        return n;
    }
    // Looked up afresh on each call, so it follows a network put in later with SetNetwork.
    ads::IAdNetwork& Network() { return ads::Ads::Of(*world).network(); }
};

TEST_F(HomeScreens, EveryButtonClickIsFeltUnlessHapticsAreOff) {
    for (const bool hapticsOn : {true, false}) {
        SCOPED_TRACE(hapticsOn ? "haptics on" : "haptics off");
        // Written before the menu loads, so each pass starts the scene with its own haptics
        // choice.
        store::Settings::Of(*world).SetInt(game::SoundManager::kHapticsKey, hapticsOn ? 1 : 0);
        ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
        world->StepFrames(2, kFrame);
        // Drops whatever was recorded while the scene came up, so the counts below belong to the
        // taps alone.
        world->Service<haptics::HapticsService>().ClearRecorded();

        // A button of the home screen, then one of a window made from a template.
        ASSERT_TRUE(TapButton("Shop"));
        EXPECT_EQ(LightTaps(), hapticsOn ? 1u : 0u) << "the Shop button";
        ASSERT_TRUE(TapButtonWhenPressable("Shop Window/Panel/Close"));
        // The total covers both taps: 1 after Shop and 2 after Close with haptics on, and still 0
        // with them off.
        EXPECT_EQ(LightTaps(), hapticsOn ? 2u : 0u) << "the shop's Close";
    }

    // The screens after a level: the end screen's Continue.
    auto target = FindPlayTarget(*world, "paper-toss");
    ASSERT_TRUE(target) << target.ErrorMessage();
    ASSERT_TRUE(LoadPlayTarget(*world, *target));
    world->StepFrames(10, kFrame);
    // The loop's last pass ran with haptics off, so they are switched on again here; otherwise no
    // tap could be recorded for Continue.
    world->Service<haptics::HapticsService>().SetEnabled(true);
    // Sending the event by hand brings up the end screen without playing the level to a loss.
    vscript::EventBus::Of(*world).Dispatch("Level Lost", nullptr);
    auto* next = world->FindObject("GameScreens")->Find("End/Panel/Continue");
    // The press has to wait until the button accepts input, since a pointer sent earlier would not
    // click it. The record is cleared only after this wait, which leaves Continue as the one
    // source of the expected tap.
    ASSERT_TRUE(
        StepUntil([&] { return pointer::CanPress(*world, *next->GetComponent<ui::Button>()); }, 3));
    world->Service<haptics::HapticsService>().ClearRecorded();
    const engine::Vec2 at = pointer::ScreenCentreOf(*world, *next->rectTransform());
    // Down and Up are both queued before one Step, so a press and release inside a single frame
    // must still count as a click.
    pointer::FeedPointer(*world, 0, pointer::PointerPhase::Down, at);
    pointer::FeedPointer(*world, 0, pointer::PointerPhase::Up, at);
    world->Step(kFrame);
    EXPECT_EQ(LightTaps(), 1u) << "the end screen's Continue";
}

TEST_F(HomeScreens, PlayTakesTheBannerAway) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    // The banner has to be up before Play is tapped, or finding it hidden afterwards would prove
    // nothing.
    ASSERT_TRUE(StepUntil([&] { return Network().IsBannerShown(); }, 5))
        << "the home screen shows the banner";
    ASSERT_TRUE(TapButton("Play"));
    EXPECT_FALSE(Network().IsBannerShown());
    world->StepFrames(30, kFrame);
    EXPECT_FALSE(Network().IsBannerShown()) << "and it stays away in the level";
}

TEST_F(HomeScreens, TheShopsNoAdsOfferIsGoneOnceAdsAreRemoved) {
    for (const int stored : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "NoAds " << stored);
        store::Settings::Of(*world).SetInt("NoAds", stored);
        ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
        world->Step(kFrame);
        ASSERT_TRUE(TapButton("Shop"));
        world->StepFrames(30, kFrame);
        // FindOnCanvas has to return the offer even when it is hidden, because its active state is
        // read through the pointer. With NoAds 0 it must be active, with 1 inactive.
        EXPECT_EQ(FindOnCanvas("Shop Window/Panel/No Ads")->activeInHierarchy(), stored == 0);
    }
    // Bought from the shop: it goes at once, and stays gone when the shop opens again.
    store::Settings::Of(*world).SetInt("NoAds", 0);
    // The loop above ended with NoAds at 1, so the setting goes back to 0 and the menu is loaded
    // again; without that there would be no offer to buy.
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    ASSERT_TRUE(TapButton("Shop"));
    ASSERT_TRUE(TapButtonWhenPressable("Shop Window/Panel/No Ads"));
    // The test steps no frames of its own between the purchase and this check, so a removal that
    // waited for the shop to reopen would fail here.
    EXPECT_FALSE(FindOnCanvas("Shop Window/Panel/No Ads")->activeInHierarchy());
    ASSERT_TRUE(TapButtonWhenPressable("Shop Window/Panel/Close"));
    world->StepFrames(30, kFrame);
    ASSERT_TRUE(TapButton("Shop"));
    world->StepFrames(30, kFrame);
    EXPECT_FALSE(FindOnCanvas("Shop Window/Panel/No Ads")->activeInHierarchy());
}

TEST_F(HomeScreens, APaydaysBoostedClaimAsksForTheSalaryVideo) {
    world->StepFrames(120, kFrame);           // the network has a video loaded
    game::LevelsManager::SetCurrentLevel(7);  // a week of levels: payday
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    // Nothing in the test opens the reward screen: loading the menu with a payday due must do it,
    // and the wait covers the time until its claim can be pressed.
    ASSERT_TRUE(TapButtonWhenPressable("Reward/Panel/Buttons/Claim 3X"));
    world->Step(kFrame);
    ASSERT_TRUE(Network().IsShowingVideoAd());
    auto* standIn = ads::Ads::Of(*world).standIn();
    ASSERT_NE(standIn, nullptr);
    engine::SceneObject* overlay = world->FindObject("Ad Overlay");
    ASSERT_NE(overlay, nullptr);
    auto* title = overlay->Find("Title")->GetComponent<ui::Text>();
    // The second line of the test ad's title tells which video was asked for, so a claim that
    // requested another one would fail even though a video is showing.
    EXPECT_EQ(title->text, "Test video ad\nDouble_Salary");
}

TEST_F(HomeScreens, PlayShowsTheLevelAboutToBePlayedAndWhenAWinBringsPayday) {
    // levelsWon counts finished levels, so the level about to be played is one higher. The badge
    // belongs to each seventh level: 6 won shows level 7 and 13 won shows level 14, both with the
    // badge, while 0 and 2 won show levels 1 and 3 without it.
    struct Case {
        int levelsWon;
        int language;
        const char* shown;
        const char* payday;  // the badge's text, null when it is hidden
    };
    for (const Case c :
         {Case{0, 9, "Level 1", nullptr}, Case{2, 9, "Level 3", nullptr},
          Case{6, 9, "Level 7", "Win for payday!"}, Case{13, 10, "Nivel 14", "¡Gana y cobra!"}}) {
        SCOPED_TRACE(c.shown);
        game::LevelsManager::SetCurrentLevel(c.levelsWon);
        // Paydays already paid, so the reward screen stays closed.
        store::Settings::Of(*world).SetInt("SalaryPaidLevel", 100);
        store::Settings::Of(*world).SetInt("UserLanguage", c.language);
        ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
        world->StepFrames(3, kFrame);
        engine::SceneObject* level = FindOnCanvas("Play/Level");
        ASSERT_TRUE(level->activeInHierarchy());
        EXPECT_EQ(level->GetComponent<ui::Text>()->text, c.shown);
        EXPECT_EQ(FindOnCanvas("Play/Payday")->activeInHierarchy(), c.payday != nullptr);
        // The label is read only when the badge is expected, as a hidden one has no text to
        // compare.
        if (c.payday) {
            EXPECT_EQ(FindOnCanvas("Play/Payday/Label")->GetComponent<ui::TextGraphic>()->text,
                      c.payday);
        }
    }
    // Both follow the Language button at once.
    ASSERT_TRUE(TapButton("Language"));
    // The last case left 13 levels won and language 10, so one tap on Language must turn "Nivel
    // 14" into "Level 14" without loading the scene again.
    EXPECT_EQ(FindOnCanvas("Play/Level")->GetComponent<ui::Text>()->text, "Level 14");
    EXPECT_EQ(FindOnCanvas("Play/Payday/Label")->GetComponent<ui::TextGraphic>()->text,
              "Win for payday!");
}

// A network whose interstitial loads only when it is asked to, as a real one after a show.
class LoadRecorder final : public ads::IAdNetwork {
public:
    // Counts requests for the interstitial only; loads of other formats pass through without a
    // trace.
    int interstitialLoads = 0;
    void Load(ads::AdFormat format) override {
        interstitialLoads += format == ads::AdFormat::Interstitial ? 1 : 0;
    }
    bool IsAvailable(ads::AdFormat) const override { return false; }
    // Calls closed at once, so a flow that waits for the advert to end carries on in the same
    // call.
    void ShowInterstitial(std::string, std::function<void()> closed) override { closed(); }
    // Only closed is called; the unnamed callback before it never runs.
    void ShowRewarded(std::string, std::function<void()>, std::function<void()> closed) override {
        closed();
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsBannerShown() const override { return false; }
    bool IsShowingAd() const override { return false; }
    bool IsShowingVideoAd() const override { return false; }
    double LastVideoRewardShowTime() const override { return 0; }
};

TEST_F(HomeScreens, PlayAsksForTheInterstitialTheMenuShowsOnTheWayBack) {
    auto recorder = std::make_unique<LoadRecorder>();
    // Ownership moves to Ads in the next line and leaves recorder empty, so the plain pointer is
    // taken first. It stays usable as long as this network remains installed.
    LoadRecorder* network = recorder.get();
    ads::Ads::Of(*world).SetNetwork(std::move(recorder));
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->StepFrames(60, kFrame);
    // The network is in place before the menu loads, so a request made by the menu itself would be
    // counted here. The 1 after the tap therefore comes from Play.
    EXPECT_EQ(network->interstitialLoads, 0);
    ASSERT_TRUE(TapButton("Play"));
    EXPECT_EQ(network->interstitialLoads, 1);
}

TEST_F(HomeScreens, TheEndScreenNamesTheLevelWonAndShowsTheCash) {
    struct Case {
        bool win;
        const char* text;
    };
    for (const Case c : {Case{true, "Level 3 complete"}, Case{false, "Try again next level"}}) {
        SCOPED_TRACE(c.text);
        // Set again on each pass because a win moves the counter on. With 2 levels won the level
        // played is the third, and the end screen must name that one, not the next.
        game::LevelsManager::SetCurrentLevel(2);
        store::Settings::Of(*world).SetInt("Money", 1234);
        auto target = FindPlayTarget(*world, "paper-toss");
        ASSERT_TRUE(target) << target.ErrorMessage();
        ASSERT_TRUE(LoadPlayTarget(*world, *target));
        world->StepFrames(10, kFrame);
        auto* minigame = world->FindFirstObjectByType<game::SimpleMinigame>();
        ASSERT_NE(minigame, nullptr);
        c.win ? minigame->Win() : minigame->Lose();
        engine::SceneObject* panel = world->FindObject("GameScreens")->Find("End/Panel");
        // The panel holds a separate text for each outcome, so the one that fits the result is
        // awaited.
        engine::SceneObject* text = panel->Find(c.win ? "Won/Text" : "Lost/Text");
        ASSERT_TRUE(StepUntil([&] { return text->activeInHierarchy(); }, 3)) << "the end screen";
        world->StepFrames(30, kFrame);
        EXPECT_EQ(text->GetComponent<ui::Text>()->text, c.text);
        // The label is compared with the stored balance, not a fixed sum, so changing a level's
        // pay does not break the test. The default of -1 makes a missing key show up as a
        // mismatch.
        const int money = store::Settings::Of(*world).GetInt("Money", -1);
        EXPECT_EQ(panel->Find("Cash/Amount")->GetComponent<ui::Text>()->text, std::to_string(money))
            << "the balance after the level's pay";
        if (c.win) {
            EXPECT_GT(money, 1234) << "a win pays";
        }
    }
}

TEST_F(HomeScreens, TheMenuPlaysItsMusicUntilPlayLeavesIt) {
    // Returns the first source that is playing the menu's clip, or null when there is none. The
    // clip is tested for null before its name is read, as a source may have none.
    const auto music = [&]() -> audio::AudioSource* {
        for (auto* source : world->FindObjectsByType<audio::AudioSource>())
            if (source->isPlaying() && source->clip && source->clip->name() == "background_loop")
                return source;
        return nullptr;
    };
    // Capture starts before the first load, so the closing check covers errors and warnings from
    // the whole trip: menu, level and menu again.
    engine::LogCapture log(world->log);
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->StepFrames(2, kFrame);
    audio::AudioSource* playing = music();
    ASSERT_NE(playing, nullptr) << "the menu's music plays from its first frame";
    EXPECT_TRUE(playing->loop);
    EXPECT_FLOAT_EQ(playing->volume, 0.7f);
    world->StepFrames(120, kFrame);
    // Comparing pointers shows that the same source is still playing, not a second one that took
    // over.
    EXPECT_EQ(music(), playing) << "one loop, still playing";

    ASSERT_TRUE(TapButton("Play"));
    ASSERT_TRUE(StepUntil([&] { return Scene() != kMenuSceneName; }, 5));
    world->StepFrames(2, kFrame);
    EXPECT_EQ(music(), nullptr) << "the level has no menu music";
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->StepFrames(2, kFrame);
    EXPECT_NE(music(), nullptr) << "and the menu plays it again";
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(HomeScreens, ThePaydayBarFillsOverTheWeek) {
    for (const int levelsWon : {0, 4, 7, 13}) {
        SCOPED_TRACE(levelsWon);
        game::LevelsManager::SetCurrentLevel(levelsWon);
        // Marking the salary as paid up to this level keeps the payday at 7 from opening the
        // reward screen over the bar.
        store::Settings::Of(*world).SetInt("SalaryPaidLevel", levelsWon);
        ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
        world->StepFrames(3, kFrame);
        ASSERT_TRUE(FindOnCanvas("Week")->activeInHierarchy());
        // The remainder by 7 gives the fill: 0 for 0 wins, 4/7 or about 0.571 for 4, back to 0 for
        // 7, and 6/7 or about 0.857 for 13.
        EXPECT_NEAR(FindOnCanvas("Week/Bar/Fill")->GetComponent<ui::Image>()->fillAmount,
                    (levelsWon % 7) / 7.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace breakroom::app
