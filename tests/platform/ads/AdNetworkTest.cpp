// The advert networks: loading, the full-screen overlay and its buttons, exactly one answer per
// show in every mode, and the banner's strip that the interface leaves free.

#include "platform/ads/Ads.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ads {
namespace {

using engine::World;
using engine::WorldDesc;

constexpr float kFrame = 1.0f / 60;

// The two answers are counted apart, so a show that answers twice, or in both ways, is noticed.
// The frame is kept to prove that the answer did not come within the call.
struct Answers {
    int rewarded = 0;
    int closed = 0;
    std::int64_t frame = -1;  // the frame of the last answer
};

class AdNetworkTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};

    // Whole frames are stepped until the sum reaches the time, so at least that much passes: 0.1
    // seconds takes 6 or 7 frames.
    void Steps(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            world.Step(kFrame);
    }
    // The answers are captured by reference, so the object passed in must live until the show has
    // been answered.
    void ShowRewarded(Answers& a) {
        Ads::Of(world).network().ShowRewarded(
            "Free_Money",
            [&a, this] {
                ++a.rewarded;
                a.frame = world.time.frameCount();
            },
            [&a, this] {
                ++a.closed;
                a.frame = world.time.frameCount();
            });
    }
};

// Each mode must survive the trip to its name and back. The result also says whether the name was
// known, so Off is not confused with a failed parse. Case counts: "Test" with a capital is
// refused.
TEST_F(AdNetworkTest, ModesParseByNameOnly) {
    for (AdsMode m : {AdsMode::Off, AdsMode::Test, AdsMode::Fail, AdsMode::NoFill})
        EXPECT_EQ(ParseAdsMode(ToString(m)), m);
    EXPECT_FALSE(ParseAdsMode("Test"));
    EXPECT_FALSE(ParseAdsMode(""));
}

TEST_F(AdNetworkTest, TestModeLoadsAfterADelayAndReportsTheChange) {
    Ads& ads = Ads::Of(world);
    std::vector<bool> changes;
    // Added before the mode is set, so the first load cannot be missed.
    ads.rewardedAvailabilityChanged.Add([&](bool v) { changes.push_back(v); });
    ads.SetMode(AdsMode::Test);
    world.Step(kFrame);
    EXPECT_FALSE(ads.network().IsAvailable(AdFormat::RewardedVideo));
    Steps(2);
    EXPECT_TRUE(ads.network().IsAvailable(AdFormat::RewardedVideo));
    EXPECT_TRUE(ads.network().IsAvailable(AdFormat::Interstitial));
    // A single entry means the listener hears of changes only, not of the state on every frame.
    EXPECT_EQ(changes, std::vector<bool>{true});

    // Shown, the video is used up and the next one loads.
    Answers a;
    ShowRewarded(a);
    // No frame has passed since the show, so the loss of the video is reported within the call
    // itself.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    Steps(2);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

// Close, pressed after the countdown, earns the reward and Skip does not. The other cases never
// put an advert on screen, yet they must still answer, with a close.
TEST_F(AdNetworkTest, EveryRewardedRequestEndsInExactlyOneAnswerOnALaterFrame) {
    enum class Press { Close, Skip, None };
    struct Case {
        const char* name;
        AdsMode mode;
        bool offline;
        Press press;
        int rewarded, closed;
    };
    const Case cases[] = {
        {"watched to the end", AdsMode::Test, false, Press::Close, 1, 0},
        {"skipped", AdsMode::Test, false, Press::Skip, 0, 1},
        {"every show fails", AdsMode::Fail, false, Press::None, 0, 1},
        {"no fill", AdsMode::NoFill, false, Press::None, 0, 1},
        {"no network", AdsMode::Off, false, Press::None, 0, 1},
        {"no internet", AdsMode::Test, true, Press::None, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own world, so neither a loaded advert nor the offline setting
        // carries over.
        World w{WorldDesc{.consoleLog = false}};
        if (c.offline)
            w.application.internetReachability = engine::NetworkReachability::NotReachable;
        Ads& ads = Ads::Of(w);
        ads.SetMode(c.mode);
        // 150 frames are 2.5 seconds, longer than the loading takes, so in test mode a video is
        // ready.
        for (int i = 0; i < 150; ++i)
            w.Step(kFrame);
        Answers a;
        const std::int64_t asked = w.time.frameCount();
        ads.network().ShowRewarded(
            "Free_Money",
            [&] {
                ++a.rewarded;
                a.frame = w.time.frameCount();
            },
            [&] {
                ++a.closed;
                a.frame = w.time.frameCount();
            });
        EXPECT_EQ(a.rewarded + a.closed, 0) << "answered on the frame it was asked";
        if (c.press != Press::None) {
            StandInAdNetwork* s = ads.standIn();
            ASSERT_TRUE(s && s->IsShowingAd());
            EXPECT_TRUE(s->IsShowingVideoAd());
            EXPECT_FALSE(s->CloseButton()->IsInteractable()) << "closable before the countdown";
            EXPECT_GT(s->LastVideoRewardShowTime(), 0);
            if (c.press == Press::Close) {
                // Six seconds carry the show past the countdown that keeps the close button inert.
                for (int i = 0; i < 6 * 60; ++i)
                    w.Step(kFrame);
                ASSERT_TRUE(s->CloseButton()->IsInteractable());
                s->CloseButton()->Press();
            } else {
                s->SkipButton()->Press();
            }
            // The overlay counts as gone as soon as the button is pressed, while the answer may
            // still be on its way.
            EXPECT_FALSE(s->IsShowingAd());
        }
        // Ten frames are more than one answer needs, which leaves room for a wrong second one to
        // show up in the counts.
        for (int i = 0; i < 10; ++i)
            w.Step(kFrame);
        EXPECT_EQ(a.rewarded, c.rewarded);
        EXPECT_EQ(a.closed, c.closed);
        EXPECT_GT(a.frame, asked);
    }
}

TEST_F(AdNetworkTest, ASecondShowWhileOneIsOnScreenIsClosedAndTheFirstGoesOn) {
    Ads& ads = Ads::Of(world);
    ads.SetMode(AdsMode::Test);
    Steps(2);
    Answers first, second;
    ShowRewarded(first);
    // The interstitial is refused but still gets its closed callback, so a game waiting for it can
    // go on. The first show hears nothing of this.
    ads.network().ShowInterstitial("Next_Level_Unlocked", [&] { ++second.closed; });
    Steps(0.1f);
    EXPECT_EQ(second.closed, 1);
    EXPECT_TRUE(ads.standIn()->IsShowingAd());
    ads.standIn()->SkipButton()->Press();
    Steps(0.1f);
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(first.rewarded, 0);
}

TEST_F(AdNetworkTest, ANetworkReplacedWhileItShowsTakesItsOverlayAndBannerAlong) {
    Ads& ads = Ads::Of(world);
    ads.SetMode(AdsMode::Test);
    Steps(2);
    ads.network().ShowBanner();
    Answers a;
    ShowRewarded(a);
    ui::Button* close = ads.standIn()->CloseButton();
    ASSERT_NE(close, nullptr);
    // The reference turns null when the object is destroyed, while the plain button pointer must
    // not be used once the mode has changed.
    engine::Ref<engine::SceneObject> overlay(&close->gameObject());
    ads.SetMode(AdsMode::Off);
    // The strip is given back within SetMode, before any step; the overlay's object needs one
    // frame more to go.
    EXPECT_EQ(world.Service<ui::UISystem>().bottomInset(), 0);
    world.Step(kFrame);
    EXPECT_FALSE(overlay.Get()) << "the overlay went with its network";
}

TEST_F(AdNetworkTest, TheInterfaceLaysItselfOutAboveTheBanner) {
    auto& ui = world.Service<ui::UISystem>();
    ui.SetScreenSize({540, 960});
    engine::SceneObject& root = world.CreateUIObject("Canvas");
    auto& canvas = root.AddComponent<ui::Canvas>();
    Ads& ads = Ads::Of(world);
    ads.SetMode(AdsMode::Test);
    // Asked for before the banner has loaded. The request is remembered, so the banner appears
    // after the wait without a second call.
    ads.network().ShowBanner();
    world.Step(kFrame);
    EXPECT_FALSE(ads.network().IsBannerShown()) << "shown before it loaded";
    Steps(2);
    ASSERT_TRUE(ads.network().IsBannerShown());
    const int strip = ads.standIn()->BannerPixelHeight();
    EXPECT_EQ(strip, 75);  // 150 units at half the reference size
    EXPECT_EQ(ui.bottomInset(), strip);
    // The canvas's bottom edge is the strip's top; its top is still the screen's.
    const float halfHeight = canvas.size().y * 0.5f;
    EXPECT_NEAR(canvas.CanvasToScreenPoint({0, -halfHeight}).y, strip, 0.5f);
    EXPECT_NEAR(canvas.CanvasToScreenPoint({0, halfHeight}).y, 960, 0.5f);

    ads.network().HideBanner();
    EXPECT_EQ(ui.bottomInset(), 0);
    // The size is read again because the canvas has grown back; the earlier half height belongs to
    // the shorter one.
    EXPECT_NEAR(canvas.CanvasToScreenPoint({0, -canvas.size().y * 0.5f}).y, 0, 0.5f);
}

}  // namespace
}  // namespace breakroom::platform::ads
