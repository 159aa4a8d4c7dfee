// One press fed through the pointer path reaches both the interface (a button clicks) and the
// touch layer (the mouse as finger 0, or the finger with the pointer's index).

#include "platform/pointer/PointerFeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::pointer {
namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60;

// A portrait screen with one button of 200 x 100 pixels at the centre (540, 960).
struct FeedFixture : ::testing::Test {
    // Declared before the members that refer to it, because members are initialised in order of
    // declaration.
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    input::Input& input = world.Service<input::Input>();
    engine::SceneObject& canvas = world.CreateUIObject("Canvas");
    int clicks = 0;
    // Journal of finger events in order of arrival, such as "down 0 mouse" or "up 3".
    std::vector<std::string> fingers;

    void SetUp() override {
        world.Service<ui::UISystem>().SetScreenSize({1080, 1920});
        canvas.AddComponent<ui::Canvas>();
        engine::SceneObject& b = world.CreateUIObject("Button", &canvas);
        b.rectTransform()->SetSizeDelta({200, 100});
        b.AddComponent<ui::Image>();
        b.AddComponent<ui::Button>().onClick.Add([this] { ++clicks; });
        input.onFingerDown.Add([this](input::Finger& f) { Note("down", f); });
        input.onFingerUp.Add([this](input::Finger& f) { Note("up", f); });
        // Runs one frame so that the canvas and button are laid out before a test sends its first
        // pointer event.
        world.Step(kFrame);
    }
    void Note(const char* what, const input::Finger& f) {
        fingers.push_back(std::string(what) + " " + std::to_string(f.index) +
                          (f.isMouse ? " mouse" : ""));
    }
    // Sends one event and runs one frame, so each phase is handled before the next arrives.
    void Feed(int id, PointerPhase phase, Vec2 at) {
        FeedPointer(world, id, phase, at);
        world.Step(kFrame);
    }
};

// A pointer id with the exact journal lines its press and release should leave.
struct FeedCase {
    const char* name;
    int pointerId;
    const char* down;
    const char* up;
};

class PointerFeedTest : public FeedFixture, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(PointerFeedTest, TapOnAButtonClicksItAndReachesTheTouchLayer) {
    const FeedCase& c = GetParam();
    Feed(c.pointerId, PointerPhase::Down, {540, 960});
    EXPECT_EQ(clicks, 0) << "the click comes with the release";
    // The release is a few pixels off the press but still on the button, which covers x 440 to 640
    // and y 910 to 1010, so it counts as a click.
    Feed(c.pointerId, PointerPhase::Up, {545, 962});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(fingers, (std::vector<std::string>{c.down, c.up}));
}

// Pointer id 0 is the mouse and shows up as finger 0 with the mouse mark; id 3 becomes finger 3
// without it.
INSTANTIATE_TEST_SUITE_P(Pointers, PointerFeedTest,
                         ::testing::Values(FeedCase{"Mouse", 0, "down 0 mouse", "up 0 mouse"},
                                           FeedCase{"Finger", 3, "down 3", "up 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedFixture, DragMovesTheFingerAndAReleaseOffTheButtonDoesNotClick) {
    Feed(2, PointerPhase::Down, {540, 960});
    Feed(2, PointerPhase::Move, {700, 1300});
    input::Finger* f = input.FindFinger(2);
    // Stops the test here if the finger is gone, as the next lines read through the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->startScreenPosition, (Vec2{540, 960}));
    EXPECT_EQ(f->screenPosition, (Vec2{700, 1300}));
    // (700, 1300) is outside the button, so the press that began on it ends without a click, while
    // the touch layer still hears the release.
    Feed(2, PointerPhase::Up, {700, 1300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(fingers, (std::vector<std::string>{"down 2", "up 2"}));
}

// A mouse drag must update both views of the mouse: finger 0 and the plain mouse position and
// button state.
TEST_F(FeedFixture, MouseDragMovesTheMouseFinger) {
    Feed(0, PointerPhase::Down, {100, 100});
    Feed(0, PointerPhase::Move, {160, 220});
    input::Finger* f = input.FindFinger(0);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isMouse);
    EXPECT_EQ(f->screenPosition, (Vec2{160, 220}));
    EXPECT_EQ(input.mousePosition(), (Vec2{160, 220}));
    EXPECT_TRUE(input.GetMouseButton(0));
    Feed(0, PointerPhase::Up, {160, 220});
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(FeedFixture, ATapAtARectanglesCentreClicksItAndReachesTheTouchLayer) {
    engine::SceneObject& button = *canvas.Find("Button");
    button.rectTransform()->SetAnchoredPosition({-300, 500});  // moved after the last frame
    // The button was centred at (540, 960), so the new offset gives 540 - 300 = 240 and 960 + 500
    // = 1460. No frame has run since the move, so the centre must be worked out from the current
    // placement.
    EXPECT_EQ(ScreenCentreOf(world, *button.rectTransform()), (Vec2{240, 1460}));
    // Sends press and release in one call, with no frame between them, so the two steps below are
    // needed before the finger's "up" is in the journal.
    TapCentreOf(world, *button.rectTransform(), 4);
    world.Step(kFrame);
    world.Step(kFrame);  // the touch layer holds a tap down for one frame
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(fingers, (std::vector<std::string>{"down 4", "up 4"}));
}

}  // namespace
}  // namespace breakroom::platform::pointer
