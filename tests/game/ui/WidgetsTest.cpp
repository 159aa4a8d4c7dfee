// The progress widgets: circular bars counting up and down with their pool, the ring's
// colouring, the icons, the timing bar's zones and taps, and ActionSetImageFillAmount.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/widgets/ActionSetImageFillAmount.h"
#include "game/ui/widgets/BarTweenHelper.h"
#include "game/ui/widgets/SliderImagesManager.h"
#include "game/ui/widgets/UI_BarController.h"
#include "game/ui/widgets/UI_CircleController.h"
#include "game/ui/widgets/WindowCircularBars.h"
#include "platform/camera/Camera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RingGraphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {
namespace {

namespace engine = platform::engine;
namespace ui = platform::ui;
using engine::CodeTemplate;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;
using engine::World;

// One simulated frame. Seconds and the fixtures' own steps all advance by this amount, so every
// duration in these tests is a count of steps and does not depend on the machine's speed.
constexpr float kFrame = 1.0f / 60;

class WidgetsTest : public ::testing::Test {
protected:
    World world;
    // Built from world.log, so it has to be declared after world: members are constructed in
    // declaration order.
    LogCapture log{world.log};
    SceneObject* canvas = nullptr;
    // Owns the sprites, since the tests hand out only raw pointers to them. Holding each through a
    // unique_ptr keeps its address fixed when the vector grows.
    std::vector<std::unique_ptr<ui::Sprite>> pictures;

    // Sets up the main camera, ten units back on z so that it faces the origin, and the canvas the
    // test widgets hang under. The camera carries the main camera tag because the camera test
    // expects a bar to find it without being given one.
    WidgetsTest() {
        SceneObject& eye = world.CreateObject("Camera");
        eye.SetTag(std::string(platform::camera::Camera::kMainCameraTag));
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<platform::camera::Camera>();
        canvas = &world.CreateUIObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }

    // A bar: ring, circle controller, canvas group, a text in its bubble and `icons` icons.
    CodeTemplate barTemplate{[](World& w, SceneObject* parent) {
        SceneObject& root = w.CreateUIObject("Bar", parent);
        root.AddComponent<ui::CanvasGroup>();
        // Added before the circle controller, which looks for a ring early: on an active object
        // without one, "No Slider" is already logged once the controller has been added.
        root.AddComponent<ui::RingGraphic>();
        root.AddComponent<UI_CircleController>();
        auto& bar = root.AddComponent<UI_BarController>();
        bar.canvasGroup = root.GetComponent<ui::CanvasGroup>();
        SceneObject& bubble = w.CreateUIObject("Bubble", &root);
        bar.showText = &w.CreateUIObject("Text", &bubble).AddComponent<ui::Text>();
        // Always three icons. The expected counts in the icon test follow from this number, so
        // change both together.
        for (int i = 0; i < 3; ++i) {
            SceneObject& icon = w.CreateUIObject("Icon", &root);
            auto& radial = icon.AddComponent<UI_RadialSprite>();
            radial.image = &icon.AddComponent<ui::Image>();
            radial.checkMark = &w.CreateUIObject("Check", &icon);
            // The order of this list is the order of the pictures: the icon test expects
            // radialSprites[i] to show sprite i.
            bar.radialSprites.emplace_back(&radial);
        }
        return &root;
    }};

    // Returns a window whose pool holds minBars idle bars. The object stays inactive while the
    // quantity and the template are set, so that nothing run by activation sees them unset;
    // Initialize comes last because it needs both.
    WindowCircularBars& MakeBarWindow(int minBars = 2) {
        SceneObject& o = world.CreateUIObject("Bars", canvas);
        o.SetActive(false);
        o.AddComponent<ui::CanvasGroup>();
        auto& window = o.AddComponent<WindowCircularBars>();
        window.minCircleBarQty = minBars;
        window.circle = &barTemplate;
        o.SetActive(true);
        window.Initialize();
        return window;
    }

    ui::Sprite* Picture() {
        pictures.push_back(std::make_unique<ui::Sprite>(ui::SpriteDesc{}));
        return pictures.back().get();
    }

    // Rounds to the nearest whole number of steps: 0.6 s gives 36, 0.3 s gives 18 and 0.05 s gives
    // 3. Plain truncation could lose a step whenever the float division lands just under the whole
    // number.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s / kFrame)); ++i)
            world.Step(kFrame);
    }
};

// ---- circular bars -------------------------------------------------------------------------

TEST_F(WidgetsTest, BarsCountUpAndDownToTheirEndAndGoBackToThePoolOnce) {
    struct Case {
        bool endsOnZero;
        float startFill;
        float finalValue;
    };
    // Counting up starts empty and ends at 1, counting down starts full and ends at 0. Each pass
    // makes a window of its own, so the idle counts begin again from two.
    for (const Case c : {Case{false, 0, 1}, Case{true, 1, 0}}) {
        SCOPED_TRACE(c.endsOnZero ? "counting down" : "counting up");
        WindowCircularBars& window = MakeBarWindow();
        float progress = c.endsOnZero ? 0.6f : 0.4f;
        int completed = 0;
        CircularBarData data;
        // Captured by reference, so that assigning to progress later changes what the running bar
        // reads at its next poll.
        data.Progress = [&] { return progress; };
        data.UpdateRate = 0.5f;
        data.EndsOnZero = c.endsOnZero;
        UI_BarController* bar = window.AddAndGetCircularBar(std::move(data));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(window.IdleBars(), 1u);
        EXPECT_FLOAT_EQ(bar->circleController->Fill(), c.startFill);
        // The bar comes with a handler already in its slot. The wrapper counts and then calls that
        // handler, because replacing it outright would drop the work it does at the end of a bar.
        auto chained = bar->OnCompleted;
        bar->OnCompleted = [&, chained] {
            ++completed;
            chained();
        };

        Seconds(0.6f);  // first poll: 0.4 or 0.6, not at the end
        EXPECT_TRUE(bar->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(bar->circleController->Fill(), progress);
        // Polls come every 0.5 s and 0.6 s have passed, so the final value is first read at about
        // 1.0 s. After 18 more steps the clock is at 0.9 s and the bar still runs; after another
        // 18 it is at 1.2 s and the bar has ended.
        progress = c.finalValue;
        Seconds(0.3f);  // before the next poll: still running
        EXPECT_TRUE(bar->IsRunning());
        Seconds(0.3f);
        EXPECT_FALSE(bar->gameObject().activeSelf());
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(window.IdleBars(), 2u);
        EXPECT_TRUE(window.IsIdle(*bar));

        bar->TurnOff();  // already off: no second return
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(window.IdleBars(), 2u);
        window.gameObject().SetActive(false);
    }
}

// In neither case does the progress reach an end value: 0.5 stays short of it, and NaN compares
// false with every number, so a plain "has it reached the end" test would leave the bar running
// for good.
TEST_F(WidgetsTest, ABarEndsWhenItsTargetIsDestroyedOrItsProgressIsNotANumber) {
    for (bool destroyTarget : {true, false}) {
        SCOPED_TRACE(destroyTarget ? "target destroyed" : "NaN progress");
        WindowCircularBars& window = MakeBarWindow(1);
        SceneObject& target = world.CreateObject("Target");
        CircularBarData data;
        data.Progress = [destroyTarget] { return destroyTarget ? 0.5f : std::nanf(""); };
        data.TargetPosition = &target;
        UI_BarController* bar = window.AddAndGetCircularBar(std::move(data));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(window.IdleBars(), 0u);
        if (destroyTarget)
            world.Destroy(target);
        // UpdateRate is left at its default here, and the bar has six steps in which to notice and
        // end.
        Seconds(0.1f);
        EXPECT_FALSE(bar->IsRunning());
        EXPECT_FALSE(bar->gameObject().activeSelf());
        // The pool was made with one bar, so a count of one shows that the bar came back, and came
        // back once.
        EXPECT_EQ(window.IdleBars(), 1u);
        window.gameObject().SetActive(false);
    }
}

TEST_F(WidgetsTest, APoolWithNoIdleBarMakesOneAndABarIsHandedOutAgainAfterItsEnd) {
    WindowCircularBars& window = MakeBarWindow(1);
    float progress = 0;
    CircularBarData data;
    data.Progress = [&] { return progress; };
    // Passed as a copy, because the same data serves three bars. Each copy of the lambda refers to
    // the same progress variable, so a single assignment below ends both running bars.
    UI_BarController* first = window.AddAndGetCircularBar(data);
    UI_BarController* second = window.AddAndGetCircularBar(data);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    progress = 1;
    Seconds(0.05f);
    EXPECT_EQ(window.IdleBars(), 2u);
    // Both bars ended during the same three steps. Getting the first one here fixes two things:
    // the bars return in the order they were handed out, and the pool gives out the one that has
    // waited longest.
    EXPECT_EQ(window.AddAndGetCircularBar(data), first);  // first in, first out
}

TEST_F(WidgetsTest, IconsShowAsManyPicturesAsThereAreIconsAndTheCheckMarksTheirStates) {
    WindowCircularBars& window = MakeBarWindow(1);
    struct Case {
        int pictures;
        int shown;
    };
    // More pictures than icons, fewer, and none. The falling order matters: the pool has one bar,
    // so each pass gets the bar the previous one used, and icons shown earlier must be hidden
    // again.
    for (const Case c : {Case{5, 3}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.pictures);
        std::vector<engine::Ref<ui::Sprite>> sprites;
        for (int i = 0; i < c.pictures; ++i)
            sprites.emplace_back(Picture());
        CircularBarData data;
        // Never reaches the end, so the bar lasts until TurnOff at the bottom of the loop.
        data.Progress = [] { return 0.5f; };
        data.GetSprites = [sprites] { return sprites; };
        // Two states for three icons: the first is unchecked, the second checked, and the third
        // has no entry, which UpdateSpritesState has to cope with.
        data.GetSpriteState = [] { return std::vector<bool>{false, true}; };
        UI_BarController* bar = window.AddAndGetCircularBar(std::move(data));
        ASSERT_NE(bar, nullptr);
        bar->UpdateSpritesState();
        for (int i = 0; i < 3; ++i) {
            UI_RadialSprite& icon = *bar->radialSprites[static_cast<std::size_t>(i)];
            EXPECT_EQ(icon.gameObject().activeSelf(), i < c.shown) << i;
            if (i < c.shown) {
                EXPECT_EQ(icon.image->sprite.Get(), sprites[static_cast<std::size_t>(i)].Get());
            }
        }
        // A checked icon shows its mark and has its picture at half alpha. The pass without
        // pictures is skipped because it shows no icons to check.
        if (c.shown >= 2) {
            EXPECT_TRUE(bar->radialSprites[1]->CheckMarkShown());
            EXPECT_FLOAT_EQ(bar->radialSprites[1]->image->color.a, 0.5f);
            EXPECT_FALSE(bar->radialSprites[0]->CheckMarkShown());
        }
        // Hands the only bar back, so that the next pass reuses it.
        bar->TurnOff();
    }
}

TEST_F(WidgetsTest, TheBarPlacesItselfThroughACameraFoundAgainWhenTheFirstIsGone) {
    WindowCircularBars& window = MakeBarWindow(1);
    SceneObject& target = world.CreateObject("Target");
    CircularBarData data;
    data.Progress = [] { return 0.5f; };
    data.TargetPosition = &target;
    UI_BarController* bar = window.AddAndGetCircularBar(std::move(data));
    ASSERT_NE(bar, nullptr);
    // Without this the bar would stand away from the target's projected point, and the centre
    // check below would have to allow for it.
    bar->offset = {0, 0};
    platform::camera::Camera* first = bar->TargetCamera();
    ASSERT_NE(first, nullptr);
    world.Destroy(first->gameObject());
    // A frame without any main camera while the bar still has a target: the bar must get through
    // it and not hold on to the destroyed camera.
    world.Step(kFrame);
    SceneObject& eye = world.CreateObject("Camera 2");
    eye.SetTag(std::string(platform::camera::Camera::kMainCameraTag));
    eye.transform().SetPosition({0, 0, -10});
    auto& second = eye.AddComponent<platform::camera::Camera>();
    // Gives the bar a frame in which to place itself through the new camera before its position is
    // read.
    world.Step(kFrame);
    EXPECT_EQ(bar->TargetCamera(), &second);
    // The target at the centre of the view: the bar at the canvas's centre.
    engine::Vec2 at = bar->gameObject().rectTransform()->anchoredPosition();
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_NEAR(at.y, 0, 1e-3);
}

TEST_F(WidgetsTest, TheRingColoursOnlyThroughAUsableGradientAndNotWhileTweening) {
    SceneObject& o = world.CreateUIObject("Ring", canvas);
    o.SetActive(false);
    auto& ring = o.AddComponent<ui::RingGraphic>();
    auto& circle = o.AddComponent<UI_CircleController>();
    // Red at 0 and green at 1, both fully opaque, so evaluating the gradient at 1 gives pure green
    // with no blending to allow for.
    const engine::GradientColorKey keys[] = {{engine::Color{1, 0, 0, 1}, 0},
                                             {engine::Color{0, 1, 0, 1}, 1}};
    const engine::GradientAlphaKey alphas[] = {{1, 0}, {1, 1}};
    circle.ColourGradient.SetKeys(keys, alphas);
    o.SetActive(true);
    // White is neither a gradient key nor the blue passed below, so a change made by either call
    // would show.
    ring.progressColor = engine::Color::White();

    circle.UpdateCircleColorGradient(1);  // b_ShouldTweenColor is on by default
    circle.UpdateSliderColor(engine::Color{0, 0, 1, 1});
    EXPECT_EQ(ring.progressColor, engine::Color::White());
    circle.b_ShouldTweenColor = false;
    circle.UpdateCircleColorGradient(1);
    EXPECT_EQ(ring.progressColor, (engine::Color{0, 1, 0, 1}));

    // The time is held between 0.09 and 0.9: a request of 2 comes back as 0.9 and a request of 0
    // as 0.09.
    circle.SetTweenAnimationTime(2);
    EXPECT_FLOAT_EQ(circle.TweenAnimationTime(), 0.9f);
    circle.SetTweenAnimationTime(0);
    EXPECT_FLOAT_EQ(circle.TweenAnimationTime(), 0.09f);
}

// The calls between the two log checks have no result to compare. They pass by returning without
// touching the ring that isn't there.
TEST_F(WidgetsTest, WithoutARingEveryRingCallDoesNothing) {
    SceneObject& o = world.CreateUIObject("No Ring", canvas);
    auto& circle = o.AddComponent<UI_CircleController>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Slider"));
    circle.ResetSlider(true, false);
    circle.ResetSlider(false, true);
    circle.SetSliderMax();
    circle.UpdateVal(0.5f);
    circle.b_ShouldTweenColor = false;
    circle.UpdateCircleColorGradient(0.5f);
    circle.OnUpdate(engine::Color::White());
    circle.SetCircleSprite(nullptr);
    EXPECT_EQ(circle.Fill(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The Color Will not be tweened"));
}

// ---- the timing bar ------------------------------------------------------------------------

class TimingBarTest : public WidgetsTest {
protected:
    // The slider and label of the bar made last; a second MakeTimingBar call in one test points
    // them at the new bar.
    ui::Slider* slider = nullptr;
    ui::Text* label = nullptr;
    // Zone indices in the order their onInteract events fired, so a test can check both which zone
    // reported and how often.
    std::vector<int> interacted;
    int clicks = 0;

    CodeTemplate sectionTemplate{[](World& w, SceneObject* parent) {
        SceneObject& root = w.CreateUIObject("Section", parent);
        auto& item = root.AddComponent<SliderImageItemController>();
        item.sectionImageBackground = &root.AddComponent<ui::Image>();
        item.displayText = &w.CreateUIObject("Text", &root).AddComponent<ui::Text>();
        return &root;
    }};

    // Zones [0, 0.3), [0.3, 0.7), [0.7, 1) unless given; not started (inactive) until Run.
    BarTweenHelper& MakeTimingBar(std::vector<std::pair<float, float>> bounds = {{0, 0.3f},
                                                                                 {0.3f, 0.7f},
                                                                                 {0.7f, 1}},
                                  float tweenTime = 1) {
        SceneObject& o = world.CreateUIObject("Timing Bar", canvas);
        // Everything from here on is set while the object is inactive. Activation reads the zones,
        // the time and the manager, so a test that changes a field such as stopsOnTap does it
        // before SetActive(true).
        o.SetActive(false);
        slider = &o.AddComponent<ui::Slider>();
        slider->interactable = false;
        auto& bar = o.AddComponent<BarTweenHelper>();
        bar.tweenTime = tweenTime;
        label = &world.CreateUIObject("Value", &o).AddComponent<ui::Text>();
        bar.currentValueText = label;
        // The active zone's text takes the place of {0}, which gives "Zone: Good" for the middle
        // zone.
        bar.localizationTagId.tagId = "Zone: {0}";
        SceneObject& sections = world.CreateUIObject("Sections", &o);
        // Zone widths are shares of these 200 units; the drawing test depends on the number.
        sections.rectTransform()->SetSizeDelta({200, 20});
        auto& manager = sections.AddComponent<SliderImagesManager>();
        manager.sourceSectionTemplate = &sectionTemplate;
        bar.sliderManager = &manager;
        // Names are taken by position, so bounds may hold at most four zones.
        const char* names[] = {"Early", "Good", "Late", "Extra"};
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            SliderZone zone;
            zone.min = bounds[i].first;
            zone.max = bounds[i].second;
            zone.textToDisplay = names[i];
            bar.zones.push_back(zone);
        }
        // Runs only after every zone has been pushed, since push_back can move the elements to new
        // storage. The index is captured by value so that each listener reports its own zone.
        for (std::size_t i = 0; i < bar.zones.size(); ++i)
            bar.zones[i].onInteract.Add([this, i] { interacted.push_back(static_cast<int>(i)); });
        bar.onClick.Add([this] { ++clicks; });
        return bar;
    }

    // Takes two frames, one for the press and one for the release, so that a following Tap is seen
    // as a fresh press. A sweep that isn't stopped moves on during both.
    void Tap() {
        auto& input = world.Service<platform::input::Input>();
        input.InjectMouseButton(0, true);
        world.Step(kFrame);
        input.InjectMouseButton(0, false);
        world.Step(kFrame);
    }
};

TEST_F(TimingBarTest, ZoneEdgesBelongToTheZoneAboveAndTheTopEndKeepsTheLastZone) {
    BarTweenHelper& bar = MakeTimingBar();
    bar.gameObject().SetActive(true);
    world.Step(kFrame);
    bar.PauseTween();  // the values below are set by hand
    ASSERT_TRUE(bar.IsPaused());
    struct Case {
        float value;
        int zone;
    };
    // Both inner edges fall to the upper zone: 0.3 gives zone 1 and 0.7 gives zone 2. The value
    // 1.0 lies outside [0.7, 1) and still has to give zone 2. The final 0.5 goes back down and
    // leaves the label that is checked after the loop.
    for (const Case c : {Case{0, 0}, Case{0.29f, 0}, Case{0.3f, 1}, Case{0.69f, 1}, Case{0.7f, 2},
                         Case{1.0f, 2}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        bar.ZoneCheckup();
        // Compares addresses: activeZone points into bar.zones, so the vector must not change
        // while the pointer is in use.
        EXPECT_EQ(bar.activeZone(), &bar.zones[static_cast<std::size_t>(c.zone)]);
    }
    EXPECT_EQ(label->text, "Zone: Good");
}

TEST_F(TimingBarTest, ATapStopsTheSweepAndReportsTheZoneThroughTheFormat) {
    BarTweenHelper& bar = MakeTimingBar();
    bar.gameObject().SetActive(true);
    world.Step(kFrame);
    ASSERT_TRUE(bar.IsSweeping());
    // Linear over 1 s: the value passes 0.3 after 0.3 s.
    while (slider->value < 0.3f || slider->value >= 0.7f)
        world.Step(kFrame);
    // The loop stops within a frame of passing 0.3, at no more than about 0.317, and a frame adds
    // about 0.017. The value is therefore still well below 0.7 when the tap is handled.
    Tap();
    EXPECT_FALSE(bar.IsSweeping());
    EXPECT_EQ(interacted, std::vector<int>{1});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(label->text, "Zone: Good");
    const float stopped = slider->value;
    bar.PauseTween();  // after the tap: nothing to pause or kill
    bar.KilTween();
    // Half a second, in which a sweep that was still alive would clearly move the value.
    world.StepFrames(30, kFrame);
    EXPECT_EQ(slider->value, stopped);
    Tap();  // later taps report the same zone again
    EXPECT_EQ(interacted, (std::vector<int>{1, 1}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(TimingBarTest, ABarThatLeavesTapsAloneSweepsOnThroughThem) {
    BarTweenHelper& bar = MakeTimingBar();
    bar.stopsOnTap = false;
    bar.gameObject().SetActive(true);
    world.Step(kFrame);
    Tap();
    EXPECT_TRUE(bar.IsSweeping());
    EXPECT_TRUE(interacted.empty());
    EXPECT_EQ(clicks, 0);
    // Only a few frames into a sweep of one second, so the value is still on its way up and three
    // more frames must raise it.
    const float before = slider->value;
    world.StepFrames(3, kFrame);
    EXPECT_GT(slider->value, before);
    bar.InvokeInteractEvent();  // the game may still stop it and ask for the zone
    EXPECT_FALSE(bar.IsSweeping());
    // About six frames have passed, which puts the value near 0.1, inside the first zone.
    EXPECT_EQ(interacted, std::vector<int>{0});
}

TEST_F(TimingBarTest, TheSweepGoesBackAndForthAndDiesWithItsObject) {
    BarTweenHelper& bar = MakeTimingBar({{0, 0.5f}, {0.5f, 1}}, 0);  // 0 is held to a minimum
    bar.gameObject().SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "tweenTime"));
    EXPECT_FLOAT_EQ(bar.tweenTime, BarTweenHelper::kMinTweenTime);
    world.Step(kFrame);
    float highest = 0;
    bool cameBack = false;
    // Twenty frames are a third of a second. That is enough to see a rise above 0.9 and a return
    // below 0.5 only because the minimum tween time is short; raising kMinTweenTime may call for
    // more frames.
    for (int i = 0; i < 20; ++i) {
        world.Step(kFrame);
        highest = std::max(highest, slider->value);
        // Since highest keeps the peak so far, a low value counts only after the top has been
        // reached, not on the way up.
        cameBack = cameBack || (highest > 0.9f && slider->value < 0.5f);
    }
    EXPECT_TRUE(cameBack);
    // A copy of the handle, so that the sweep can still be asked about after the bar that held it
    // is destroyed.
    platform::tween::Tween sweep = bar.tweener;
    world.Destroy(bar.gameObject());
    world.Step(kFrame);
    EXPECT_FALSE(sweep.IsActive());
}

TEST_F(TimingBarTest, ZonesAreDrawnAtTheirShareOfTheWidthAndABarWithoutZonesIsSwitchedOff) {
    BarTweenHelper& bar = MakeTimingBar();
    bar.gameObject().SetActive(true);
    SliderImagesManager& manager = *bar.sliderManager;
    ASSERT_EQ(manager.sliderControllers.size(), 3u);
    SliderImageItemController* good = manager.GetUIElement(bar.zones[1]);
    ASSERT_NE(good, nullptr);
    // The zone from 0.3 to 0.7 takes 0.4 of the 200 units, which is 80.
    EXPECT_NEAR(good->gameObject().rectTransform()->sizeDelta().x, 80, 1e-3);
    EXPECT_EQ(good->displayText->text, "Good");
    // Disabling the manager has to clear its list of sections.
    manager.SetEnabled(false);
    EXPECT_TRUE(manager.sliderControllers.empty());

    BarTweenHelper& empty = MakeTimingBar({});
    empty.gameObject().SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no zones"));
    EXPECT_FALSE(empty.enabled());
    // With no zones there is nothing to report, so a tap must leave the active zone null.
    Tap();
    EXPECT_EQ(empty.activeZone(), nullptr);
}

TEST_F(WidgetsTest, ActionSetImageFillAmountSetsTheFillAndGoesOn) {
    SceneObject& o = world.CreateUIObject("Fill", canvas);
    auto& image = o.AddComponent<ui::Image>();
    platform::vscript::ActionList list;
    auto& set = list.Add<ActionSetImageFillAmount>();
    set.image = &image;
    set.amount = 0.25f;
    // Placed after the action that has an image, so the list must get past it to finish.
    list.Add<ActionSetImageFillAmount>();  // no image: nothing, and the list goes on
    auto& host = o.AddComponent<ui::CanvasGroup>();
    ASSERT_TRUE(list.Run(host, nullptr));
    // Both actions finish within Run, so the list is done without a single world step.
    EXPECT_FALSE(list.IsRunning());
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
}

}  // namespace
}  // namespace breakroom::game
