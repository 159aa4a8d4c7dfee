// The feedback overlays: the message's auto-close, the check mark and its event, bubbles and
// markers with their pools.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ui/overlays/MarkerOverObject.h"
#include "game/ui/overlays/WindowBubbleImages.h"
#include "game/ui/overlays/WindowCheckmark.h"
#include "game/ui/overlays/WindowMessage.h"
#include "game/ui/overlays/WindowUISprites.h"
#include "platform/camera/Camera.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vscript/EventBus.h"

namespace breakroom::game {
namespace {

namespace engine = platform::engine;
namespace ui = platform::ui;
using engine::CodeTemplate;
using engine::SceneObject;
using engine::World;

constexpr float kFrame = 1.0f / 60;

// Provides a main camera and a canvas. The markers need the camera to turn a target's world
// position into a place on the canvas, and the windows are created below that canvas.
class OverlaysTest : public ::testing::Test {
protected:
    World world;
    engine::LogCapture log{world.log};
    SceneObject* canvas = nullptr;

    OverlaysTest() {
        // Done first, so the runner is ready before a window can start a tween.
        world.Service<platform::tween::TweenRunner>().Init();
        SceneObject& eye = world.CreateObject("Camera");
        eye.SetTag(std::string(platform::camera::Camera::kMainCameraTag));
        // Ten units back from the origin, so a target there lies straight ahead; this is why a
        // marker's x is expected near 0.
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<platform::camera::Camera>();
        canvas = &world.CreateUIObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }

    template <class W>
    W& MakeWindow(const char* name) {
        SceneObject& o = world.CreateUIObject(name, canvas);
        // Inactive while it is put together, so the CanvasGroup is already there when the window
        // component wakes.
        o.SetActive(false);
        o.AddComponent<ui::CanvasGroup>();
        auto& w = o.AddComponent<W>();
        o.SetActive(true);
        return w;
    }

    // Steps whole frames until `seconds` have passed (within a frame).
    void Seconds(float seconds) {
        // Rounded to whole frames: 0.75 s is 45 frames, 2.8 s is 168.
        world.StepFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
    }
};

TEST_F(OverlaysTest, ASecondMessageRestartsTheWaitAndOnlyItClosesTheWindow) {
    auto& window = MakeWindow<WindowMessage>("Message");
    window.messageText =
        &world.CreateUIObject("Text", &window.gameObject()).AddComponent<ui::Text>();
    window.Initialize();
    window.Open();
    window.SetMessage("first", 1);
    Seconds(0.5f);
    window.SetMessage("second", 1);
    // The clock stands at 1.25 s. The first wait would have closed the window at 1 s; the second
    // runs until 1.5 s, before the last check at 1.75 s.
    Seconds(0.75f);  // past the first wait
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(window.CurrentMessage(), "second");
    Seconds(0.5f);
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(OverlaysTest, TheCheckMarkSubscribesOnceAndRestartsItsCloseOnEveryRaising) {
    auto& window = MakeWindow<WindowCheckmark>("Check");
    // Written differently from the name on the bus: the window subscribes to the normalised form,
    // "level-unlocked".
    window.eventname = "Level Unlocked";
    window.checkMarkAnimator = &world.CreateUIObject("Mark", &window.gameObject());
    // Starts out closed, so only the event can account for the window being open later.
    window.CloseImmediate();
    window.Initialize();
    // The repeated call must not subscribe again, or one raising would be handled twice.
    window.Initialize();
    auto& bus = platform::vscript::EventBus::Of(world);
    EXPECT_EQ(bus.SubscriberCount("level-unlocked"), 1u);

    bus.Dispatch("level-unlocked", nullptr);
    EXPECT_TRUE(window.IsOpen());
    Seconds(2);
    EXPECT_FLOAT_EQ(window.checkMarkAnimator->transform().localScale().x, 1);
    bus.Dispatch("level-unlocked", nullptr);
    Seconds(2);  // 4 s after the first raising, 2 s after the second
    EXPECT_TRUE(window.IsOpen());
    // Now 3.1 s after the second raising, which is past the wait that it restarted.
    Seconds(1.1f);
    EXPECT_FALSE(window.IsOpen());

    // The subscription has to go with the window, or the bus would go on calling into a destroyed
    // object. The step gives the destruction a frame to be carried out.
    world.Destroy(window.gameObject());
    world.Step(kFrame);
    EXPECT_EQ(bus.SubscriberCount("level-unlocked"), 0u);
}

class BubblesTest : public OverlaysTest {
protected:
    // Adds the image controller and its three pictures before the element controller, which works
    // through them and so finds them in place.
    CodeTemplate bubbleTemplate{[](World& w, SceneObject* parent) {
        SceneObject& root = w.CreateUIObject("Bubble", parent);
        auto& images = root.AddComponent<UI_BubleImageController>();
        images.backgroundImage = &root.AddComponent<ui::Image>();
        images.targetImage = &w.CreateUIObject("Picture", &root).AddComponent<ui::Image>();
        images.crossOutImage = &w.CreateUIObject("Cross", &root).AddComponent<ui::Image>();
        root.AddComponent<UI_BubbleElementController>();
        return &root;
    }};

    // The template has to be set before Initialize(), which already makes the first idle bubble
    // from it.
    WindowBubbleImages& MakeBubbles() {
        auto& window = MakeWindow<WindowBubbleImages>("Bubbles");
        window.bubble = &bubbleTemplate;
        window.Initialize();
        return window;
    }

    // Without a target a bubble runs on its life time alone; with one it also ends when the target
    // is destroyed.
    BubbleImageData Data(float lifeTime, SceneObject* target = nullptr, bool cross = false) {
        BubbleImageData d;
        d.lifeTime = lifeTime;
        d.TargetPosition = target;
        d.displayCross = cross;
        return d;
    }
};

TEST_F(BubblesTest, ABubbleShrinksAfterItsLifeAndTweenTimeAndTurnsOffWhenTheShrinkHasEnded) {
    WindowBubbleImages& window = MakeBubbles();
    EXPECT_EQ(window.IdleBubbles(), 1u);
    // A life of 2 s plus a tween time of 0.845 s puts the start of the shrink at 2.845 s and its
    // end at 3.69 s. The checks below lie on either side of both moments.
    UI_BubbleElementController* bubble = window.AddBubbleImageElement(Data(2, nullptr, true));
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->imageController->crossOutImage->gameObject().activeSelf());
    EXPECT_EQ(window.IdleBubbles(), 0u);
    Seconds(2.8f);
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 1);
    Seconds(0.1f);  // 2.9 s: shrinking, back in the queue
    EXPECT_FALSE(bubble->IsShowing());
    // Going back and switching off are separate steps: the bubble is queued as soon as it starts
    // to shrink, while its object stays active until the shrink has ended.
    EXPECT_EQ(window.IdleBubbles(), 1u);
    EXPECT_TRUE(bubble->gameObject().activeSelf());
    Seconds(0.7f);  // 3.6 s: still shrinking
    EXPECT_TRUE(bubble->gameObject().activeSelf());
    Seconds(0.2f);  // 3.8 s: past 2.845 + 0.845
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    EXPECT_EQ(window.IdleBubbles(), 1u);
}

TEST_F(BubblesTest, BubblesCompleteOnceWhateverTheirLifeTime) {
    // These life times must all still come to an end. NaN is the hard case: an ordering comparison
    // with it is false, so a plain check for time being up would not fire.
    for (float lifeTime : {0.0f, -5.0f, std::nanf("")}) {
        SCOPED_TRACE(lifeTime);
        WindowBubbleImages& window = MakeBubbles();
        int completed = 0;
        UI_BubbleElementController* bubble = window.AddBubbleImageElement(Data(lifeTime));
        ASSERT_NE(bubble, nullptr);
        // The window's own handler is what takes the bubble back. It is copied before being
        // replaced and called from the wrapper, or the bubble would not return to the queue.
        auto chained = bubble->onCompleted;
        bubble->onCompleted = [&, chained] {
            ++completed;
            chained();
        };
        Seconds(5);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(window.IdleBubbles(), 1u);
        EXPECT_FALSE(bubble->gameObject().activeSelf());
        // Switched off before the next round creates a window of its own.
        window.gameObject().SetActive(false);
    }
}

TEST_F(BubblesTest, TwoBubblesWithOneIdleMakeASecondAndOneTakenAgainWhileShrinkingStays) {
    WindowBubbleImages& window = MakeBubbles();
    UI_BubbleElementController* first = window.AddBubbleImageElement(Data(0.5f));
    UI_BubbleElementController* second = window.AddBubbleImageElement(Data(10));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    Seconds(1.5f);  // the first shrinks (from 1.345 s) and waits in the queue
    ASSERT_TRUE(window.IsIdle(*first));
    ASSERT_TRUE(first->gameObject().activeSelf());
    // Taking the bubble again has to cancel its running shrink, which would otherwise end at about
    // 2.19 s (0.5 + 0.845 + 0.845) and switch the object off in the middle of its new showing.
    EXPECT_EQ(window.AddBubbleImageElement(Data(10)), first);
    Seconds(2);  // the interrupted shrink would have switched it off by now
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(first->IsShowing());
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 1);
}

TEST_F(BubblesTest, ABubbleWhoseTargetIsDestroyedEndsAndGoesBack) {
    WindowBubbleImages& window = MakeBubbles();
    SceneObject& target = world.CreateObject("Target");
    UI_BubbleElementController* bubble = window.AddBubbleImageElement(Data(10, &target));
    ASSERT_NE(bubble, nullptr);
    // Hardly any of the 10 s of life has passed, so only the loss of the target can end the
    // bubble.
    world.Destroy(target);
    Seconds(0.1f);
    EXPECT_FALSE(bubble->IsShowing());
    EXPECT_EQ(window.IdleBubbles(), 1u);
}

class MarkersTest : public OverlaysTest {
protected:
    // A marker needs an image to colour and the component that follows a target; the window sets
    // both up when it hands the marker out.
    CodeTemplate markerTemplate{[](World& w, SceneObject* parent) {
        SceneObject& root = w.CreateUIObject("Marker", parent);
        root.AddComponent<ui::Image>();
        root.AddComponent<ImageAtWorldPosition>();
        return &root;
    }};

    // Initialize() makes two idle markers from the template, and the counts in the tests build on
    // that number.
    WindowUISprites& MakeMarkers() {
        auto& window = MakeWindow<WindowUISprites>("Markers");
        window.imageSprite = &markerTemplate;
        window.Initialize();
        return window;
    }
};

TEST_F(MarkersTest, MarkersFollowTheirTargetPulseWhenAskedAndGoBackOnceWhenReleased) {
    // Takes the same path without and with the pulse; the scale is the one result that should
    // differ.
    for (bool canTween : {false, true}) {
        SCOPED_TRACE(canTween);
        WindowUISprites& window = MakeMarkers();
        EXPECT_EQ(window.IdleSprites(), 2u);
        SceneObject& target = world.CreateObject("Target");
        SceneObject* marker =
            window.AddImageAtWorldPosition(nullptr, engine::Color{1, 0, 0, 1}, &target, canTween);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetComponent<ui::Image>()->color, (engine::Color{1, 0, 0, 1}));
        EXPECT_NEAR(marker->rectTransform()->anchoredPosition().x, 0, 1e-3);
        const float before = marker->rectTransform()->anchoredPosition().y;
        // Moves the target up and compares with the earlier height, which avoids relying on an
        // exact canvas position.
        target.transform().SetPosition({0, 1, 0});
        Seconds(0.4f);
        EXPECT_GT(marker->rectTransform()->anchoredPosition().y, before);
        // Compares two truth values: the scale must be above 1.01 if a pulse was asked for, and
        // must not be if it wasn't.
        EXPECT_EQ(marker->transform().localScale().x > 1.01f, canTween);
        // Switching the marker's object off is how it is given back. Its scale is reset and the
        // window counts it as idle at once, with no frame in between.
        marker->SetActive(false);
        EXPECT_FLOAT_EQ(marker->transform().localScale().x, 1);
        EXPECT_EQ(window.IdleSprites(), 2u);
        Seconds(0.4f);
        EXPECT_FLOAT_EQ(marker->transform().localScale().x, 1);  // the pulse is gone
        window.gameObject().SetActive(false);
        world.Destroy(target);
    }
}

TEST_F(MarkersTest, AMarkerWhoseTargetIsDestroyedReleasesItself) {
    WindowUISprites& window = MakeMarkers();
    SceneObject& target = world.CreateObject("Target");
    SceneObject* marker = window.AddImageAtWorldPosition(nullptr, engine::Color::White(), &target);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(window.IdleSprites(), 1u);
    // The marker finds its target gone during the following frames and switches itself off, which
    // returns it to the window without a call from outside.
    world.Destroy(target);
    Seconds(0.1f);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(window.IdleSprites(), 2u);
}

TEST_F(MarkersTest, AMarkerFromContentShowsOnceOverItsTargetAndGoesOnHideOrWhenDisabled) {
    WindowUISprites& window = MakeMarkers();
    window.CloseImmediate();  // as the window manager keeps it
    SceneObject& target = world.CreateObject("Bin");
    SceneObject& holder = world.CreateObject("Bin Marker");
    // Inactive while its fields are set, so that target, colour and showOnStart are complete when
    // the component starts. The markers field is left alone, which makes the component look for
    // the window.
    holder.SetActive(false);
    auto& pin = holder.AddComponent<MarkerOverObject>();
    pin.target = engine::Ref<SceneObject>(&target);
    pin.color = engine::Color{1, 0.7f, 0.2f, 1};
    pin.showOnStart = true;
    holder.SetActive(true);
    world.Step(kFrame);
    SceneObject* marker = pin.marker();
    ASSERT_NE(marker, nullptr) << "shown on its first frame, the window found in the scene";
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(marker->GetComponent<ImageAtWorldPosition>()->target(), &target);
    EXPECT_EQ(marker->GetComponent<ui::Image>()->color, pin.color);
    // A repeated Show() reports success but takes no second marker, so one of the two stays idle.
    EXPECT_TRUE(pin.Show());
    EXPECT_EQ(pin.marker(), marker) << "one marker at a time";
    EXPECT_EQ(window.IdleSprites(), 1u);

    // Hide() gives the marker back and also forgets it; that is why the second call finds nothing
    // to release and the count stays at 2.
    pin.Hide();
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(pin.marker(), nullptr);
    EXPECT_EQ(window.IdleSprites(), 2u);
    pin.Hide();
    EXPECT_EQ(window.IdleSprites(), 2u) << "a second Hide gives nothing back";

    ASSERT_TRUE(pin.Show());
    EXPECT_EQ(window.IdleSprites(), 1u);
    holder.SetActive(false);
    EXPECT_EQ(window.IdleSprites(), 2u) << "released when the component is disabled";

    MarkerOverObject& lost = world.CreateObject("Alone").AddComponent<MarkerOverObject>();
    window.gameObject().SetActive(false);
    // With the reference cleared and the only window destroyed, there is nothing left to find. The
    // step lets the destruction finish before Show() searches.
    lost.markers = {};
    world.Destroy(window.gameObject());
    world.Step(kFrame);
    EXPECT_FALSE(lost.Show());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no marker window in the scene"));
}

}  // namespace
}  // namespace breakroom::game
