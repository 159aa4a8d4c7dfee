// The ads facade and its scripting kinds: the gates in front of an interstitial, one answer per
// rewarded video whatever the network does, the pause and restore around a video, and the
// no-ads state in the stored settings.

#include "game/services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/economy/CurrencyController.h"
#include "game/economy/salary/WindowMonetaryReward.h"
#include "game/economy/upgrades/WindowShop.h"
#include "game/services/ads/ActionShowInterstitial.h"
#include "game/services/ads/AdsActions.h"
#include "game/services/ads/offers/ButtonOpenPopupUIFreeCoins.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioService.h"
#include "platform/store/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vscript/Actions.h"
#include "platform/vscript/EventBus.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
namespace ads = platform::ads;
using platform::vscript::Actions;
using platform::vscript::EventBus;

// Step takes this much time per call, so 120 steps make two seconds and 4 * 60 make four.
constexpr float kFrame = 1.0f / 60;

// Records what the facade hands on; answers rewarded videos as a test tells it to.
class FakeNetwork final : public ads::IAdNetwork {
public:
    int interstitials = 0;
    int banners = 0;
    int rewardedShows = 0;
    // Answers IsAvailable for every format alike, banners and rewarded videos included.
    bool available = true;
    bool showsAd = true;
    // Kept after they are called, so a test can copy them and fire them twice or late.
    // IsShowingVideoAd reads the first one and therefore stays true once a rewarded video was
    // asked for.
    std::function<void()> rewarded, closed;

    void Load(ads::AdFormat) override {}
    bool IsAvailable(ads::AdFormat) const override { return available; }
    // Drops the callback it is given, so a caller's callback that still runs must have been run by
    // the facade itself.
    void ShowInterstitial(std::string, std::function<void()>) override { ++interstitials; }
    void ShowRewarded(std::string, std::function<void()> r, std::function<void()> c) override {
        ++rewardedShows;
        // A second show replaces both callbacks; a test that needs the earlier answer copies it
        // first.
        rewarded = std::move(r);
        closed = std::move(c);
    }
    void ShowBanner() override { ++banners; }
    void HideBanner() override {}
    // HideBanner leaves the count alone, so this stays true after the first ShowBanner.
    bool IsBannerShown() const override { return banners > 0; }
    bool IsShowingAd() const override { return showsAd; }
    bool IsShowingVideoAd() const override { return static_cast<bool>(rewarded); }
    double LastVideoRewardShowTime() const override { return 0; }
};

// Counts how often an event reaches it, whatever object the event was raised for.
struct Heard {
    int count = 0;
    void On(SceneObject*) { ++count; }
};

class AdsTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};
    AdsManager* manager = nullptr;
    FakeNetwork* fake = nullptr;

    void SetUp() override { manager = &world.CreateObject("Ads").AddComponent<AdsManager>(); }
    // Puts the fake in place of the world's network. The raw pointer is taken before the move
    // because ownership passes to the Ads service; until this runs, fake is null.
    void UseFake() {
        auto owned = std::make_unique<FakeNetwork>();
        fake = owned.get();
        ads::Ads::Of(world).SetNetwork(std::move(owned));
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Builds a list holding one interstitial step and hands the step back through the reference,
    // so a test can set its fields before Execute.
    Actions& ListWith(ActionShowInterstitial*& action) {
        auto& list = world.CreateObject("List").AddComponent<Actions>();
        action = &list.actionsList.Add<ActionShowInterstitial>();
        return list;
    }
};

TEST_F(AdsTest, TheNoAdsSettingCountsOnlyAOne) {
    auto& settings = platform::store::Settings::Of(world);
    EXPECT_FALSE(manager->IsAdRemoved());
    // The values 2 and -1 would pass a plain non-zero check; here they must read as ads still
    // shown. Each value is written straight to the settings, so the manager has to read the stored
    // number and not a copy of its own.
    for (auto [stored, removed] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        settings.SetInt(AdsManager::kNoAdsKey, stored);
        EXPECT_EQ(manager->IsAdRemoved(), removed) << stored;
    }
    EXPECT_TRUE(manager->SetIsAdRemoved(true));
    EXPECT_EQ(settings.GetInt(AdsManager::kNoAdsKey), 1);
    EXPECT_TRUE(manager->SetIsAdRemoved(false));
    EXPECT_EQ(settings.GetInt(AdsManager::kNoAdsKey), 0);
}

TEST_F(AdsTest, InterstitialGatesInOrderAndTheCallbackAlwaysRunsAtOnce) {
    struct Case {
        const char* name;
        std::optional<bool> veto;  // what the validation answers; none: not set
        double now;                // real seconds since start-up
        float lastVideo;
        bool removed;
        bool handedOn;
    };
    // The gap is now minus lastVideo. 100 - 75 = 25 just passes, so the limit is inclusive, while
    // 100 - 80 = 20 fails. With lastVideo at 0 the same subtraction acts as the start-up gate: 30
    // passes, 20 does not.
    const Case cases[] = {
        {"all gates pass", std::nullopt, 30, 0, false, true},
        {"the start-up gate: 25 s from start", std::nullopt, 20, 0, false, false},
        {"25 s after a video", std::nullopt, 100, 75, false, true},
        {"under 25 s after a video", std::nullopt, 100, 80, false, false},
        {"ads removed", std::nullopt, 30, 0, true, false},
        {"the veto allows", true, 30, 0, false, true},
        {"the veto forbids", false, 30, 0, false, false},
        {"the veto is asked even when the gap fails", true, 10, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own world, because the clock has to start from zero for a single step
        // of c.now seconds to land on the wanted time.
        World w{WorldDesc{.consoleLog = false}};
        auto& m = w.CreateObject("Ads").AddComponent<AdsManager>();
        auto owned = std::make_unique<FakeNetwork>();
        FakeNetwork& net = *owned;
        ads::Ads::Of(w).SetNetwork(std::move(owned));
        w.Step(static_cast<float>(c.now));
        // Set after the step, so nothing done during that step can overwrite the row's value.
        m.lastVideoRewardShowTime = c.lastVideo;
        m.SetIsAdRemoved(c.removed);
        int asked = 0;
        // Rows without a veto leave the validation unset, which must count as permission and
        // leaves asked at 0.
        if (c.veto) {
            m.displayAd.externalShowValidation = [&asked, v = *c.veto] {
                ++asked;
                return v;
            };
        }
        int closed = 0;
        // The fake never runs the callback it receives, so closed can only reach 1 if the facade
        // runs it before returning, whether or not the ad was handed on.
        EXPECT_EQ(m.ShowDisplayAd("Next_Level_Unlocked", [&] { ++closed; }), c.handedOn);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(net.interstitials, c.handedOn ? 1 : 0);
        // One call exactly, even at 10 seconds where the gap has already failed: the veto may not
        // be skipped by a short-circuit, nor asked a second time.
        EXPECT_EQ(asked, c.veto ? 1 : 0);
    }
}

TEST_F(AdsTest, ABannerNotYetLoadedNeverCallsShown) {
    UseFake();
    int shown = 0;
    fake->available = false;
    // The callback of this call is dropped and not kept for later. Both calls pass a counting
    // callback, yet shown is only 1 once the banner is available, which leaves the second call as
    // its only source.
    manager->ShowBannerAd([&] { ++shown; });
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(fake->banners, 1) << "asked to show once it has loaded";
    fake->available = true;
    manager->ShowBannerAd([&] { ++shown; });
    EXPECT_EQ(shown, 1);
    // Removed ads: nothing goes to the network; a veto stops everything.
    manager->SetIsAdRemoved(true);
    // A null callback is accepted here, and the count stays at the 2 reached by the two calls
    // above.
    manager->ShowBannerAd(nullptr);
    EXPECT_EQ(fake->banners, 2);
    manager->bannerAd.externalShowValidation = [] { return false; };
    manager->ShowBannerAd([&] { ++shown; });
    EXPECT_EQ(shown, 1);
}

TEST_F(AdsTest, ARewardedVideoAnswersOnceEvenWhenTheNetworkAnswersTwice) {
    UseFake();
    int success = 0, closed = 0;
    manager->ShowRewardedAd([&] { ++success; }, [&] { ++closed; }, RewardedVideoName::Free_Money);
    // Copies, so the test can answer three times in a row: reward, close, reward. The first answer
    // settles the request, so the close and the repeated reward both change nothing.
    auto r = fake->rewarded;
    auto c = fake->closed;
    r();
    c();
    r();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(closed, 0);
}

TEST_F(AdsTest, ARewardedVideoEndsInExactlyOneCallbackInEveryMode) {
    for (ads::AdsMode mode :
         {ads::AdsMode::Off, ads::AdsMode::Fail, ads::AdsMode::NoFill, ads::AdsMode::Test}) {
        SCOPED_TRACE(std::string(ads::ToString(mode)));
        World w{WorldDesc{.consoleLog = false}};
        auto& m = w.CreateObject("Ads").AddComponent<AdsManager>();
        ads::Ads::Of(w).SetMode(mode);
        // Two seconds of frames go by before availability is read, which gives the network time to
        // load a video.
        for (int i = 0; i < 120; ++i)
            w.Step(kFrame);
        // Fail counts as available: there the failure comes out only when the video is asked for,
        // unlike Off and NoFill, which have nothing to offer from the start.
        EXPECT_EQ(AdsManager::RewardedVideoAvailable(),
                  mode == ads::AdsMode::Test || mode == ads::AdsMode::Fail);
        int success = 0, closed = 0;
        m.ShowRewardedAd([&] { ++success; }, [&] { ++closed; }, "Free_Money");
        if (mode == ads::AdsMode::Test) {
            EXPECT_TRUE(AdsManager::IsShowingVideoAd());
            // Skipping ends the video without a reward, so this mode too must end in the closed
            // callback.
            ads::Ads::Of(w).standIn()->SkipButton()->Press();
        }
        // A few frames let an answer that comes later than the request arrive, and would also let
        // a second one show up.
        for (int i = 0; i < 3; ++i)
            w.Step(kFrame);
        EXPECT_EQ(success, 0);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(AdsTest, OnlyAnAdThatWasOnScreenCountsAsWatched) {
    // Counts its runs through a pointer to the test's own variable, so the result can be read
    // without asking the list.
    struct Count : platform::vscript::Action {
        int* n = nullptr;
        bool InstantExecute(SceneObject*, platform::vscript::ActionList&, int) override {
            ++*n;
            return true;
        }
    };
    // Fail and NoFill put no ad on screen, so the watched list must stay untouched in both; only
    // Test reaches the block that closes an ad.
    for (ads::AdsMode mode : {ads::AdsMode::Fail, ads::AdsMode::NoFill, ads::AdsMode::Test}) {
        SCOPED_TRACE(std::string(ads::ToString(mode)));
        World w{WorldDesc{.consoleLog = false}};
        auto& m = w.CreateObject("Ads").AddComponent<AdsManager>();
        auto& watched = w.CreateObject("Watched").AddComponent<Actions>();
        int runs = 0;
        watched.actionsList.Add<Count>().n = &runs;
        m.adWatchedActions = &watched;
        ads::Ads::Of(w).SetMode(mode);
        for (int i = 0; i < 120; ++i)
            w.Step(kFrame);
        w.Step(30);  // past the start-up gate
        m.ShowDisplayAd("Next_Level_Unlocked", nullptr);
        if (auto* s = ads::Ads::Of(w).standIn(); s && s->IsShowingAd()) {
            for (int i = 0; i < 4 * 60; ++i)
                w.Step(kFrame);
            s->CloseButton()->Press();
        }
        for (int i = 0; i < 3; ++i)
            w.Step(kFrame);
        EXPECT_EQ(runs, mode == ads::AdsMode::Test ? 1 : 0);
        // The facade leaves the ad type and the placement in global variables, where a watched
        // list can read them. The placement is the name given to ShowDisplayAd.
        if (runs) {
            auto& globals = platform::vscript::GlobalVariables::Of(w);
            EXPECT_EQ(globals.Get(AdsManager::kWatchedTypeVariable).ToText(), "Interstitial");
            EXPECT_EQ(globals.Get(AdsManager::kWatchedPlacementVariable).ToText(),
                      "Next_Level_Unlocked");
        }
    }
}

TEST_F(AdsTest, AnInterstitialRunRestoresNothingItDidNotSaveAndRaisesItsEventOnce) {
    UseFake();
    Heard heard;
    EventBus::Of(world).Subscribe("RestoreVolumeAndHaptic",
                                  EventBus::Subscriber::Bind<&Heard::On>(heard));
    auto& audio = world.Service<platform::audio::AudioService>();
    // Neither 0.7 nor the time scale of 0.5 below is 0 or 1, so a step that restored a default it
    // had never saved would be noticed.
    audio.SetMasterVolume(0.7f);
    world.time.SetTimeScale(0.5f);
    world.Step(30);  // past the start-up gate
    ActionShowInterstitial* action = nullptr;
    Actions& list = ListWith(action);
    list.Execute(nullptr);
    Steps(3);
    EXPECT_FALSE(list.IsRunning());
    EXPECT_EQ(fake->interstitials, 1);
    EXPECT_EQ(heard.count, 1);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.7f);
    EXPECT_FLOAT_EQ(world.time.timeScale(), 0.5f);

    // Ads removed: still one wait and one event, no ad.
    manager->SetIsAdRemoved(true);
    // The same list runs a second time. The event count goes from 1 to 2 while the interstitial
    // count stays at 1, so listeners can rely on the event even when no ad is shown.
    list.Execute(nullptr);
    Steps(3);
    EXPECT_EQ(fake->interstitials, 1);
    EXPECT_EQ(heard.count, 2);
}

TEST_F(AdsTest, ARewardedRunPausesMutesAndRestoresWhatItSaved) {
    UseFake();
    Heard heard;
    EventBus::Of(world).Subscribe("RestoreVolumeAndHaptic",
                                  EventBus::Subscriber::Bind<&Heard::On>(heard));
    auto& audio = world.Service<platform::audio::AudioService>();
    // A volume other than 1 tells a real restore from a reset to full volume.
    audio.SetMasterVolume(0.8f);
    ActionShowInterstitial* action = nullptr;
    Actions& list = ListWith(action);
    action->adType = AdType::RewardedVideo;
    auto& won = world.CreateObject("Won").AddComponent<Actions>();
    auto& lost = world.CreateObject("Lost").AddComponent<Actions>();
    int wonRuns = 0, lostRuns = 0;
    struct Count : platform::vscript::Action {
        int* n = nullptr;
        bool InstantExecute(SceneObject*, platform::vscript::ActionList&, int) override {
            ++*n;
            return true;
        }
    };
    won.actionsList.Add<Count>().n = &wonRuns;
    lost.actionsList.Add<Count>().n = &lostRuns;
    action->rewardActions = &won;
    action->rewardFailedActions = &lost;

    list.Execute(nullptr);
    Steps(5);
    EXPECT_TRUE(list.IsRunning()) << "waits for the video";
    EXPECT_EQ(world.time.timeScale(), 0);
    EXPECT_EQ(audio.masterVolume(), 0);
    // Stands for the network granting the reward; only after this may the list go on, undo the
    // pause and run the won list.
    fake->rewarded();
    Steps(2);
    EXPECT_FALSE(list.IsRunning());
    EXPECT_EQ(world.time.timeScale(), 1);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.8f);
    EXPECT_EQ(wonRuns, 1);
    EXPECT_EQ(lostRuns, 0);
    EXPECT_EQ(heard.count, 2) << "once as the video ends, once as the step ends";

    // Stopped while the video shows: restored at once, a late answer changes nothing.
    list.Execute(nullptr);
    Steps(2);
    // Copied before the stop, so the answer of this second video can still be sent once the step
    // has gone.
    auto late = fake->closed;
    list.Stop();
    Steps(2);
    EXPECT_FALSE(list.IsRunning());
    EXPECT_EQ(world.time.timeScale(), 1);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.8f);
    late();
    Steps(1);
    EXPECT_EQ(lostRuns, 0);
    // Stopping raised one event, taking the count from 2 to 3, and the late close added no fourth.
    EXPECT_EQ(heard.count, 3);
}

TEST_F(AdsTest, AStepWithNoFacadeOrAnUnknownTypeEndsAtOnce) {
    for (bool withFacade : {false, true}) {
        SCOPED_TRACE(withFacade ? "unknown type" : "no facade");
        // The fixture's manager lives in another world and must not serve this one. The first pass
        // uses a known type, so only the absent facade can end the step; the second has a facade,
        // so only the type can.
        World w{WorldDesc{.consoleLog = false}};
        if (withFacade)
            w.CreateObject("Ads").AddComponent<AdsManager>();
        auto& list = w.CreateObject("List").AddComponent<Actions>();
        auto& action = list.actionsList.Add<ActionShowInterstitial>();
        action.adType = withFacade ? AdType::OfferWall : AdType::RewardedVideo;
        list.Execute(nullptr);
        for (int i = 0; i < 3; ++i)
            w.Step(kFrame);
        EXPECT_FALSE(list.IsRunning());
        // A step that ends early must not leave the game paused.
        EXPECT_EQ(w.time.timeScale(), 1);
    }
}

TEST_F(AdsTest, TheAvailabilityConditionByCompareToVideoAndInternet) {
    UseFake();
    struct Case {
        bool compareTo, video, online, holds;
    };
    // With compareTo true the condition holds only if there is both a video and a connection; with
    // false it holds only if both are lacking. False is therefore no plain negation: no video
    // while online, the fourth row, holds for neither setting.
    const Case cases[] = {
        {true, true, true, true},    {true, false, true, false},  {true, true, false, false},
        {false, false, true, false}, {false, false, false, true}, {false, true, true, false},
    };
    // One object serves every row, so a result kept from an earlier check would show.
    ConditionRewardVideoAvailability condition;
    for (const Case& c : cases) {
        condition.compareTo = c.compareTo;
        fake->available = c.video;
        world.application.internetReachability =
            c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                     : NetworkReachability::NotReachable;
        EXPECT_EQ(condition.Check(nullptr), c.holds)
            << c.compareTo << " video=" << c.video << " online=" << c.online;
    }
}

TEST_F(AdsTest, TheNoAdsKindsWorkWithoutAFacade) {
    World w{WorldDesc{.consoleLog = false}};
    ads::Ads::Of(w).SetMode(ads::AdsMode::Test);
    for (int i = 0; i < 120; ++i)
        w.Step(kFrame);
    // A banner has to be up first, or the later check that removing ads hides it would prove
    // nothing. The assert below ends the test if it is not.
    ads::Ads::Of(w).network().ShowBanner();
    ASSERT_TRUE(ads::Ads::Of(w).network().IsBannerShown());
    SceneObject& area = w.CreateObject("Banner Area");
    area.AddComponent<RectAdBannerStateHandler>();
    auto& list = w.CreateObject("Buy").AddComponent<Actions>();
    list.actionsList.Add<ActionRemoveAds>();
    list.Execute(nullptr);
    EXPECT_EQ(platform::store::Settings::Of(w).GetInt(AdsManager::kNoAdsKey), 1);
    EXPECT_FALSE(ads::Ads::Of(w).network().IsBannerShown());
    // Called by hand to make the handler look at the stored setting; it then switches off the
    // object it sits on.
    area.GetComponent<RectAdBannerStateHandler>()->HandleAdsState();
    EXPECT_FALSE(area.activeSelf());
    auto& hide = w.CreateObject("Hide").AddComponent<Actions>();
    hide.actionsList.Add<ActionHideBannerAd>();
    hide.Execute(nullptr);  // nothing to hide: no failure
}

TEST_F(AdsTest, FreeCoinsOfferAShareOfTheSalaryAndPayItOnce) {
    auto& offer = world.CreateObject("Free Coins").AddComponent<ButtonOpenPopupUIFreeCoins>();
    // 1000 gives 300, so the share is 30 percent. 5 gives 1.5 and is offered as $1: the fraction
    // is cut, not rounded up. A salary of 0 still yields a valid popup.
    for (auto [salary, text] : {std::pair{1000, "$300"}, {5, "$1"}, {0, "$0"}}) {
        const PopupData data = offer.PopupDataFor(offer.OfferedAmount(salary));
        EXPECT_EQ(data.middleDescriptionSettings.text, text) << salary;
        EXPECT_EQ(data.middleDescriptionSettings.fontSize, 60);
        EXPECT_EQ(data.imageSettings.spriteName, "Cash_Copy");
    }

    UseFake();
    auto& cash = world.CreateObject("Cash").AddComponent<CurrencyController>();
    const std::int32_t before = cash.CurrentMoney();
    // The amount is fixed when the popup data is built. Worked out again at the new 10 percent it
    // would be 100, but 300 is what gets paid.
    PopupData data = offer.PopupDataFor(offer.OfferedAmount(1000));
    offer._percentOfSalary = 10;  // a change after the popup opened does not change the offer
    data.button1Settings.action();
    // Copied before the second press, so the answer belongs to the first request whatever that
    // press does.
    auto firstAnswer = fake->rewarded;
    data.button1Settings.action();  // a double tap asks for no second video
    EXPECT_EQ(fake->rewardedShows, 1);
    firstAnswer();
    // The network repeating its answer must not pay again: the balance rises by 300, not 600.
    firstAnswer();
    EXPECT_EQ(cash.CurrentMoney(), before + 300);
}

TEST_F(AdsTest, TheRewardScreenNamesTheVideoOfItsBoostedClaim) {
    auto& window = world.CreateUIObject("Reward").AddComponent<WindowMonetaryReward>();
    auto& claim = world.CreateObject("Claim 3X").AddComponent<Actions>();
    auto& show = claim.actionsList.Add<ActionShowInterstitial>();
    window.showInterstitial = &claim;
    // The window looks up the interstitial step inside the list it was given and changes that
    // step's video, so the list must be assigned first.
    window.SetIntersitialEventName("Double_Salary");
    EXPECT_EQ(show.rewardedVideo, RewardedVideoName::Double_Salary);
    window.SetIntersitialEventName("double salary");  // no placement: logged, left alone
    EXPECT_EQ(show.rewardedVideo, RewardedVideoName::Double_Salary);
}

TEST_F(AdsTest, TheShopHidesItsNoAdsOfferOnceAdsAreRemoved) {
    SceneObject& shopObject = world.CreateUIObject("Shop");
    shopObject.AddComponent<platform::ui::CanvasGroup>();
    auto& shop = shopObject.AddComponent<WindowShop>();
    SceneObject& offer = world.CreateUIObject("No Ads", &shopObject);
    offer.AddComponent<RectAdBannerStateHandler>();
    shop.Open();
    EXPECT_TRUE(offer.activeSelf());
    // Stored directly and not through the manager, so the second Open has to find the change by
    // having the offer's handler look at the setting again.
    platform::store::Settings::Of(world).SetInt(AdsManager::kNoAdsKey, 1);
    shop.Open();
    EXPECT_FALSE(offer.activeSelf());
}

}  // namespace
}  // namespace breakroom::game
