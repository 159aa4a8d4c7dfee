// Buttons, toggles and sliders worked through the pointer path: what clicks and what does not,
// listeners changed during a click, and drags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UIFixture.h"

namespace breakroom::platform::ui {
namespace {

using engine::SceneObject;
using engine::Vec2;
using testing::UIFixture;

// Feeds pointer events at canvas points into the fixture's input and checks the state and
// callbacks that come out of the controls. Each test builds its own scene, so no counter or
// listener carries over to the next. The two fixtures here add their recording listener in the
// constructor, so it runs ahead of those a test adds, and some click counts rest on that order.
// Points are offsets from the canvas centre, where the controls sit, so {} means the middle of the
// control.
struct ButtonFixture : UIFixture {
    // Must stay above button, whose initialiser uses it. The box spans x -100 to 100 and y -50 to
    // 50, so {50, 20} is on it and {300, 0} is well off it.
    Image& image = ImageBox("button", {0, 0}, {200, 100});
    Button& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    ButtonFixture() {
        // The listener holds this, so a copied or moved fixture would still count into the first
        // one.
        button.onClick.Add([this] { ++clicks; });
    }
};

TEST(Button, APressAndReleaseOnItClicksItOnce) {
    ButtonFixture f;
    f.Tap({50, 20});
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(f.button.targetGraphic.Get(), &f.image);  // taken from its object
}

TEST(Button, ATapOnAChildGraphicClicksTheButton) {
    ButtonFixture f;
    // The icon is the topmost graphic at the centre but has no Button of its own, so the press has
    // to be passed up to the parent to count.
    f.ImageBox("icon", {0, 0}, {50, 50}, &f.image.gameObject());
    f.Tap({0, 0});
    EXPECT_EQ(f.clicks, 1);
}

struct MissCase {
    const char* name;
    Vec2 down, up;
};

class ButtonMiss : public ::testing::TestWithParam<MissCase> {};

TEST_P(ButtonMiss, DoesNotClick) {
    ButtonFixture f;
    // Down and up are sent apart, not through Tap, because a case may release at a different
    // point. Both ends must be on the button for a click.
    f.input.PointerDown(f.At(GetParam().down));
    f.input.PointerUp(f.At(GetParam().up));
    EXPECT_EQ(f.clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Button, ButtonMiss,
                         ::testing::Values(MissCase{"PressedThenReleasedOutside", {0, 0}, {300, 0}},
                                           MissCase{
                                               "PressedOutsideThenReleasedOn", {300, 0}, {0, 0}},
                                           MissCase{"BothOutside", {300, 0}, {300, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Button, ANonInteractableButtonTakesTheTapButDoesNotClick) {
    ButtonFixture f;
    Image& below = f.ImageBox("below", {0, 0}, {400, 400});
    // A new box goes in as the last sibling and would cover the button. Moving it to the front of
    // the list draws it behind, so a tap that leaked through would show in belowClicks.
    below.gameObject().SetSiblingIndex(0);
    auto& belowButton = below.gameObject().AddComponent<Button>();
    int belowClicks = 0;
    belowButton.onClick.Add([&] { ++belowClicks; });

    f.button.interactable = false;
    f.Tap({0, 0});
    EXPECT_EQ(f.clicks, 0);
    EXPECT_EQ(belowClicks, 0);  // the button above still took the tap
    // Press is called without a pointer here. It obeys the same flag and returns false when it
    // makes no click.
    EXPECT_FALSE(f.button.Press());

    // The button's own flag goes back on, so that only the group added next can hold the click
    // back.
    f.button.interactable = true;
    f.image.gameObject().AddComponent<CanvasGroup>().interactable = false;
    f.Tap({0, 0});
    EXPECT_EQ(f.clicks, 0);
    // The tint is read after a frame has run, which gives the button a chance to notice the flag
    // set on the group, a separate component.
    f.world.Step(0.02f);
    EXPECT_EQ(f.image.tint(), f.button.colors.disabledColor);
}

TEST(Button, TurningInteractableOffDuringThePressCancelsTheClick) {
    ButtonFixture f;
    f.input.PointerDown(f.At({}));
    EXPECT_TRUE(f.button.IsPressed());
    // The press began while clicks were allowed, but that is not enough: the button must still be
    // interactable at the release.
    f.button.interactable = false;
    f.input.PointerUp(f.At({}));
    EXPECT_EQ(f.clicks, 0);
}

TEST(Button, ShowsThePressedColourWhilePressed) {
    ButtonFixture f;
    f.input.PointerDown(f.At({}));
    // No frame is stepped in this test, so the tint has to change within the pointer event itself.
    EXPECT_EQ(f.image.tint(), f.button.colors.pressedColor);
    f.input.PointerUp(f.At({}));
    EXPECT_EQ(f.image.tint(), f.button.colors.normalColor);
}

TEST(Button, ListenersChangedDuringAClickTakeEffectAsDocumented) {
    ButtonFixture f;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference. The real token is
    // stored after both are added and is read when the click comes.
    engine::ListenerToken second = 0;
    f.button.onClick.Add([&] {
        calls.push_back("first");
        f.button.onClick.Remove(second);  // removed before it runs: not called
        f.button.onClick.Add([&] { calls.push_back("added"); });  // from the next click on
    });
    second = f.button.onClick.Add([&] { calls.push_back("second"); });
    f.Tap({});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    f.Tap({});
    // The second click adds another copy of the last listener, which waits for a third click. So
    // "added" appears once, from the copy made during the first click.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Button, RemovingAllListenersDuringAClickStopsTheRest) {
    ButtonFixture f;
    int later = 0;
    f.button.onClick.Add([&] { f.button.onClick.RemoveAll(); });
    f.button.onClick.Add([&] { ++later; });
    f.Tap({});
    EXPECT_EQ(f.clicks, 1);  // added before RemoveAll ran
    EXPECT_EQ(later, 0);
    // The list is empty by now, the fixture's own counter included, so this tap reaches no
    // listener.
    f.Tap({});
    EXPECT_EQ(f.clicks, 1);
}

TEST(Button, AClickThatHidesTheButtonLeavesInputWorking) {
    ButtonFixture f;
    // The object goes inactive while its own click is still being delivered. The second tap then
    // finds nothing there, so the count stays at 1.
    f.button.onClick.Add([&] { f.image.gameObject().SetActive(false); });
    f.Tap({});
    f.Tap({});
    EXPECT_EQ(f.clicks, 1);
    EXPECT_FALSE(f.input.IsPointerOverUI());
}

TEST(Button, DraggingAScrollViewCancelsTheClickOfAButtonInIt) {
    UIFixture f;
    SceneObject& view = f.ImageBox("view", {}, {600, 600}).gameObject();
    auto& scroll = view.AddComponent<ScrollRect>();
    // The content overhangs the 600-high view by 700 at each end, so a drag of 40 stays clear of
    // the scroll limits.
    SceneObject& content = f.Box("content", {}, {600, 2000}, &view);
    scroll.content = &content;
    scroll.horizontal = false;
    Image& image = f.ImageBox("button", {}, {200, 100}, &content);
    auto& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    f.input.PointerDown(f.At({0, 0}));
    EXPECT_TRUE(f.input.IsPointerOverUI());
    f.input.PointerMove(f.At({0, 5}));  // within the drag threshold
    f.input.PointerMove(f.At({0, 40}));
    EXPECT_TRUE(scroll.isDragging());
    // Starting the drag takes the press away from the button. The button moves with the content
    // and is still under the pointer at the release, so it is the lost press, not a miss, that
    // prevents the click.
    EXPECT_FALSE(button.IsPressed());
    f.input.PointerUp(f.At({0, 40}));
    EXPECT_EQ(clicks, 0);
    // The full 40 from the press point counts, including the first 5 moved before the drag began.
    EXPECT_NEAR(content.rectTransform()->anchoredPosition().y, 40, 1e-3f);
}

TEST(Toggle, AClickFlipsItAndReportsTheNewState) {
    UIFixture f;
    Image& box = f.ImageBox("toggle", {}, {100, 100});
    Image& check = f.ImageBox("check", {}, {80, 80}, &box.gameObject());
    // The check lies over the middle of the box, so it is taken out of hit testing and the tap
    // lands on the box itself.
    check.raycastTarget = false;
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> seen;
    toggle.onValueChanged.Add([&](bool on) { seen.push_back(on); });
    // A new toggle starts on, so the first tap turns it off.
    EXPECT_EQ(check.tint().a, 1);

    f.Tap({});
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(check.tint().a, 0);
    f.Tap({});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    toggle.SetIsOn(true);  // no change, no event
    // Changes the state without an event, so seen keeps its two entries.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen.size(), 2u);
    toggle.interactable = false;
    f.Tap({});
    // The silent call left it off, so a tap that got through would have turned it on.
    EXPECT_FALSE(toggle.isOn);
}

struct SliderFixture : UIFixture {
    // Declared first because fill and slider are both built on its object. It spans x -200 to 200.
    Image& track = ImageBox("slider", {}, {400, 40});
    SceneObject& fill = world.CreateUIObject("fill", &track.gameObject());
    Slider& slider = track.gameObject().AddComponent<Slider>();
    std::vector<float> seen;
    SliderFixture() {
        // With no size of its own the fill covers exactly the span between its anchors, so the
        // tests can read the anchors to see how much is filled.
        fill.rectTransform()->SetSizeDelta({0, 0});
        slider.fillRect = &fill;
        slider.onValueChanged.Add([this](float v) { seen.push_back(v); });
    }
};

TEST(Slider, HoldsItsValueInRangeAndReportsChanges) {
    SliderFixture f;
    f.slider.minValue = 10;
    f.slider.maxValue = 20;
    f.slider.SetValue(15);
    // (15 - 10) / (20 - 10) = 0.5, and the fill's right anchor follows it.
    EXPECT_FLOAT_EQ(f.slider.normalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(f.fill.rectTransform()->anchorMax().x, 0.5f);
    f.slider.SetValue(99);
    EXPECT_FLOAT_EQ(f.slider.value, 20);
    f.slider.SetValue(20);  // unchanged: no report
    f.slider.wholeNumbers = true;
    f.slider.SetValue(12.5f);  // halves go to even
    EXPECT_FLOAT_EQ(f.slider.value, 12);
    // 99 is reported as the clamped 20, and changing the range or wholeNumbers adds no entry of
    // its own.
    EXPECT_EQ(f.seen, (std::vector<float>{15, 20, 12}));
}

TEST(Slider, PressingAndDraggingMoveTheValueToThePointer) {
    SliderFixture f;
    f.input.PointerDown(f.At({-100, 0}));  // a quarter along the 400-unit track
    EXPECT_NEAR(f.slider.value, 0.25f, 1e-4f);
    f.input.PointerMove(f.At({100, 0}));
    EXPECT_NEAR(f.slider.value, 0.75f, 1e-4f);
    // The pointer is far off the track, but the slider keeps the drag it began and clamps the
    // value at the end of its range.
    f.input.PointerMove(f.At({900, 0}));
    EXPECT_FLOAT_EQ(f.slider.value, 1);
    f.input.PointerUp(f.At({900, 0}));

    f.slider.direction = SliderDirection::RightToLeft;
    f.input.Click(f.At({-100, 0}));
    // The point is still a quarter from the left, but the value now counts from the right end: 1 -
    // 0.25 = 0.75. The fill hangs from the right too, so its left anchor is at 0.25.
    EXPECT_NEAR(f.slider.value, 0.75f, 1e-4f);
    EXPECT_NEAR(f.fill.rectTransform()->anchorMin().x, 0.25f, 1e-4f);
}

}  // namespace
}  // namespace breakroom::platform::ui
