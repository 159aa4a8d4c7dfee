/*
 * Injects finger, mouse and key events, steps the world and checks the state that Input shows in
 * each frame. Events wait in one queue until a Step applies them in order; one that would change
 * the same finger or key a second time in a frame stays for the next frame, and later events wait
 * behind it. The fixture's journal records finger callbacks, and Frame returns those of a single
 * step. Tables of cases cover timing and rejected input, and the closing test turns screen points
 * into world points through a camera.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/ScreenDepth.h"

namespace breakroom::platform::input {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using engine::WorldDesc;

constexpr float kFrame = 1.0f / 60;

// A world, its input, and a journal of the finger events raised.
struct InputFixture : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    // Taken from the world, so the world must be declared above it: members are initialised in the
    // order of their declaration.
    Input& input = world.Service<Input>();
    std::vector<std::string> events;

    void SetUp() override {
        input.onFingerDown.Add([this](Finger& f) { Note("down", f); });
        input.onFingerUpdate.Add([this](Finger& f) { Note("update", f); });
        input.onFingerUp.Add([this](Finger& f) { Note("up", f); });
    }
    void Note(const char* what, const Finger& f) {
        events.push_back(std::string(what) + " " + std::to_string(f.index));
    }
    // Clears the journal before stepping, so the result holds the events of this one frame. Tests
    // that call world.Step directly leave their events in the journal until the next call here.
    std::vector<std::string> Frame() {
        events.clear();
        world.Step(kFrame);
        return events;
    }
};

using Journal = std::vector<std::string>;

TEST_F(InputFixture, FingerKeepsItsStartAndFollowsTheDrag) {
    input.InjectFingerDown(1, {100, 100});
    // A finger that goes down also gets an update in the same frame, after the down event.
    EXPECT_EQ(Frame(), (Journal{"down 1", "update 1"}));
    Finger* f = input.FindFinger(1);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->down);
    EXPECT_TRUE(f->set);
    EXPECT_EQ(f->startScreenPosition, (Vec2{100, 100}));
    EXPECT_EQ(f->screenPosition, (Vec2{100, 100}));
    // Age starts at 0 in the frame of the press and grows by the frame time from the next one on.
    EXPECT_FLOAT_EQ(f->age, 0);

    input.InjectFingerMove(1, {130, 110});
    input.InjectFingerMove(1, {150, 120});  // several moves in a frame: the last one counts
    EXPECT_EQ(Frame(), (Journal{"update 1"}));
    EXPECT_FALSE(f->down);
    EXPECT_EQ(f->startScreenPosition, (Vec2{100, 100}));
    EXPECT_EQ(f->screenPosition, (Vec2{150, 120}));
    // The delta runs from the previous frame's position, (150 - 100, 120 - 100), and skips the
    // move to (130, 110) in between. The swipe delta runs from the start position; the two agree
    // here because this is the first move.
    EXPECT_EQ(f->ScreenDelta(), (Vec2{50, 20}));
    EXPECT_EQ(f->SwipeScreenDelta(), (Vec2{50, 20}));
    EXPECT_FLOAT_EQ(f->age, kFrame);

    // Without a new move the frame delta falls back to zero, though the finger is still held away
    // from its start.
    world.Step(kFrame);
    EXPECT_EQ(f->ScreenDelta(), (Vec2{}));

    input.InjectFingerUp(1, {200, 130});
    // The release frame still sends an update, before the up event, and already shows the position
    // given with the release.
    EXPECT_EQ(Frame(), (Journal{"update 1", "up 1"}));
    EXPECT_TRUE(f->up);
    // In the release frame up is true and set is already false, so code that tests set alone
    // misses the final position.
    EXPECT_FALSE(f->set);
    EXPECT_EQ(f->screenPosition, (Vec2{200, 130}));
    EXPECT_EQ(f->startScreenPosition, (Vec2{100, 100}));

    // The finger can be found through the frame in which it goes up and leaves the list in the one
    // after.
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_EQ(input.FindFinger(1), nullptr);
    EXPECT_TRUE(input.fingers().empty());
}

// Each case injects its events between frames and lists the journal of each later frame.
struct TimingCase {
    const char* name;
    std::function<void(Input&)> inject;
    // One journal per frame, starting with the first Step after the injection; an empty journal
    // demands a frame without finger events.
    std::vector<Journal> frames;
};

class Timing : public InputFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(Timing, EachFingerChangesOncePerFrame) {
    GetParam().inject(input);
    for (std::size_t i = 0; i < GetParam().frames.size(); ++i)
        EXPECT_EQ(Frame(), GetParam().frames[i]) << "frame " << i;
    // The listed frames must be enough to use up the queue, so a case that leaves events waiting
    // fails here.
    EXPECT_EQ(input.pendingEventCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Input, Timing,
    ::testing::Values(TimingCase{"TapBetweenFramesIsDownOneFrameUpTheNext",
                                 [](Input& in) {
                                     // Both events concern finger 0, so the release waits a frame.
                                     // Otherwise code that polls once per frame would never see
                                     // the finger held.
                                     in.InjectFingerDown(0, {10, 10});
                                     in.InjectFingerUp(0, {10, 10});
                                 },
                                 {{"down 0", "update 0"}, {"update 0", "up 0"}, {}}},
                      TimingCase{"DoubleTapBetweenFramesTakesThreeFrames",
                                 [](Input& in) {
                                     // Four changes of one finger need four frames, one each, and
                                     // the fifth is silent. The second press starts a new finger
                                     // state only after the first release has had its own frame.
                                     in.InjectFingerDown(0, {10, 10});
                                     in.InjectFingerUp(0, {10, 10});
                                     in.InjectFingerDown(0, {12, 12});
                                     in.InjectFingerUp(0, {12, 12});
                                 },
                                 {{"down 0", "update 0"},
                                  {"update 0", "up 0"},
                                  {"down 0", "update 0"},
                                  {"update 0", "up 0"},
                                  {}}},
                      TimingCase{
                          "LaterEventsWaitBehindAWaitingOne",
                          [](Input& in) {
                              in.InjectFingerDown(0, {10, 10});
                              in.InjectFingerUp(0, {10, 10});
                              // Letting this press overtake the waiting release would change the
                              // order in which things happened, so it is applied in the second
                              // frame, right after finger 0 goes up.
                              in.InjectFingerDown(1, {50, 50});  // waits although finger 1 is free
                          },
                          {{"down 0", "update 0"}, {"update 0", "up 0", "down 1", "update 1"}}},
                      TimingCase{"TwoFingersInTheOrderTheyWentDown",
                                 [](Input& in) {
                                     // Fingers are reported in the order of their presses, not by
                                     // index, so 4 comes before 2 in each frame.
                                     in.InjectFingerDown(4, {10, 10});
                                     in.InjectFingerDown(2, {50, 50});
                                     // The two presses share the first frame because they concern
                                     // different fingers; this release is a second change of
                                     // finger 2 and moves to the next. Finger 4 is never released
                                     // and goes on getting updates.
                                     in.InjectFingerUp(2, {50, 50});
                                 },
                                 {{"down 4", "update 4", "down 2", "update 2"},
                                  {"update 4", "update 2", "up 2"},
                                  {"update 4"}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(InputFixture, MouseIsFingerZero) {
    // The button event carries no position, so the finger starts where the last mouse move left
    // the pointer. Injected the other way round, the press would come before the move.
    input.InjectMouseMove({40, 60});
    input.InjectMouseButton(0, true);
    EXPECT_EQ(Frame(), (Journal{"down 0", "update 0"}));
    Finger* f = input.FindFinger(0);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isMouse);
    EXPECT_EQ(f->startScreenPosition, (Vec2{40, 60}));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.touchCount(), 0);  // the mouse is not a touch

    input.InjectMouseMove({80, 90});
    world.Step(kFrame);
    EXPECT_EQ(f->screenPosition, (Vec2{80, 90}));
    // The down query holds for the single frame of the press, while GetMouseButton stays true
    // until the release.
    EXPECT_FALSE(input.GetMouseButtonDown(0));

    // The secondary button makes no finger.
    input.InjectMouseButton(1, true);
    world.Step(kFrame);
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_EQ(input.fingers().size(), 1u);

    // Releasing the primary button ends finger 0 the way a touch ends, with an update and then an
    // up event.
    input.InjectMouseButton(0, false);
    EXPECT_EQ(Frame(), (Journal{"update 0", "up 0"}));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputFixture, TouchHoldsThePrimaryMouseButtonWhileSimulated) {
    // While touches simulate the mouse, a touch with any index works the primary button, the
    // pointer position and the any-key queries. It still counts as a touch, unlike the real mouse.
    input.InjectFingerDown(3, {300, 400});
    world.Step(kFrame);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.anyKey());
    EXPECT_TRUE(input.anyKeyDown());
    EXPECT_EQ(input.mousePosition(), (Vec2{300, 400}));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // GetTouch takes a position in the list of touches, not a finger index: entry 0 here is finger
    // 3.
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);

    world.Step(kFrame);
    // A touch held without moving turns from Began to Stationary in its second frame.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.anyKeyDown());
    input.InjectFingerMove(3, {310, 400});
    world.Step(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is 310 - 300 in x, measured from the previous frame.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{10, 0}));

    input.InjectFingerUp(3, {320, 400});
    world.Step(kFrame);
    // An ended touch is still listed for one frame, so its final phase can be read; the count
    // drops to 0 only afterwards.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.anyKey());
    world.Step(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.mousePosition(), (Vec2{320, 400}));  // stays where the touch left it

    // With the simulation off the touch is still tracked and counted, but no longer presses a
    // mouse button or counts as a key.
    input.simulateMouseWithTouches = false;
    input.InjectFingerDown(3, {0, 0});
    world.Step(kFrame);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.anyKey());
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputFixture, KeysAreHeldBetweenTheirDownAndUp) {
    input.InjectKey("space", true);
    input.InjectKey("space", false);  // waits for the next frame
    world.Step(kFrame);
    EXPECT_TRUE(input.GetKeyDown("space"));
    // Though the release is already queued, the key reads as held for this whole frame, so even
    // the shortest press is visible once.
    EXPECT_TRUE(input.GetKey("space"));
    EXPECT_TRUE(input.anyKey());
    EXPECT_TRUE(input.anyKeyDown());
    EXPECT_FALSE(input.GetKey("escape"));
    world.Step(kFrame);
    EXPECT_TRUE(input.GetKeyUp("space"));
    EXPECT_FALSE(input.GetKey("space"));
    EXPECT_FALSE(input.anyKey());
    world.Step(kFrame);
    // Like the down query, the up query is true for one frame only.
    EXPECT_FALSE(input.GetKeyUp("space"));
}

struct BadInputCase {
    const char* name;
    std::function<void(Input&)> inject;
    // Text that must occur in a warning; it need not be the whole line.
    const char* message;
};

class BadInput : public InputFixture, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInput, IsLoggedAndDropped) {
    // Finger 0 and key "a" are held beforehand, so the cases can repeat a press that is already
    // active or name something that is not.
    input.InjectFingerDown(0, {1, 1});
    input.InjectKey("a", true);
    world.Step(kFrame);
    // Capture starts after the setup step, so only the injected event can supply the message.
    LogCapture log(world.log);
    GetParam().inject(input);
    world.Step(kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().message))
        << (log.Lines().empty() ? "(nothing logged)" : log.Lines().front().message);
    // A rejected event is removed from the queue. If it stayed, it would block the events behind
    // it in each later frame.
    EXPECT_EQ(input.pendingEventCount(), 0u);
    ASSERT_EQ(input.fingers().size(), 1u);  // finger 0 is still down where it was
    EXPECT_EQ(input.fingers()[0]->screenPosition, (Vec2{1, 1}));
    EXPECT_TRUE(input.GetKey("a"));
}

INSTANTIATE_TEST_SUITE_P(
    Input, BadInput,
    ::testing::Values(BadInputCase{"DownWhileDown",
                                   [](Input& in) {
                                       // The new position must be dropped along with the press:
                                       // finger 0 stays at (1, 1), not (5, 5).
                                       in.InjectFingerDown(0, {5, 5});
                                   },
                                   "finger 0 went down while already down"},
                      BadInputCase{"UpWithoutDown",
                                   [](Input& in) {
                                       in.InjectFingerUp(7, {5, 5});
                                   },
                                   "finger 7 went up but is not down"},
                      BadInputCase{"MoveWithoutDown",
                                   [](Input& in) {
                                       in.InjectFingerMove(7, {5, 5});
                                   },
                                   "finger 7 moved but is not down"},
                      BadInputCase{"NegativeIndex",
                                   [](Input& in) {
                                       in.InjectFingerDown(-1, {5, 5});
                                   },
                                   "finger down with index -1"},
                      BadInputCase{"PositionNotANumber",
                                   [](Input& in) {
                                       // Finger 0 is down and its index is valid, so the position
                                       // is the only thing wrong with this move.
                                       in.InjectFingerMove(0, {std::nanf(""), 5});
                                   },
                                   "finger move with index 0"},
                      BadInputCase{"NoSuchMouseButton",
                                   [](Input& in) { in.InjectMouseButton(5, true); },
                                   "mouse button 5 does not exist"},
                      BadInputCase{"KeyDownWhileHeld", [](Input& in) { in.InjectKey("a", true); },
                                   "key 'a' went down but already was"},
                      BadInputCase{"KeyUpNotHeld", [](Input& in) { in.InjectKey("b", false); },
                                   "key 'b' went up but already was"},
                      BadInputCase{"KeyWithoutName", [](Input& in) { in.InjectKey("", true); },
                                   "key event without a key name"}),
    [](const auto& info) { return info.param.name; });

TEST_F(InputFixture, MouseDoesNotTakeFingerZeroFromATouch) {
    input.InjectFingerDown(0, {5, 5});
    world.Step(kFrame);
    LogCapture log(world.log);
    // Finger 0 already belongs to a touch, so the mouse press must not take it over, and the mouse
    // release must not lift it. Each happens in its own frame, and neither logs anything, as this
    // is ordinary use and not bad input.
    input.InjectMouseButton(0, true);
    world.Step(kFrame);
    input.InjectMouseButton(0, false);
    world.Step(kFrame);
    ASSERT_NE(input.FindFinger(0), nullptr);
    EXPECT_TRUE(input.FindFinger(0)->set);
    EXPECT_FALSE(input.FindFinger(0)->isMouse);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(InputFixture, TouchOutOfRangeIsAnError) {
    LogCapture log(world.log);
    // No touch exists, so even index 0 is out of range. The call logs an error and returns a touch
    // with finger id 0 instead of failing, which means the id alone does not tell a real touch
    // from this one.
    Touch t = input.GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "touch 0 asked for, but there are 0"));
}

TEST_F(InputFixture, ScalingFactorComparesTheReferenceDensityWithTheScreens) {
    EXPECT_EQ(input.referenceDpi, 200);
    EXPECT_FLOAT_EQ(input.ScalingFactor(), 1);  // density unknown
    // The factor is the reference density over the screen's: 200 / 400 = 0.5. While the density is
    // unknown it is 1, which leaves distances unscaled.
    world.Service<camera::Screen>().dpi = 400;
    EXPECT_FLOAT_EQ(input.ScalingFactor(), 0.5f);
}

TEST(ScreenDepthTest, PutsTheScreenPointAtTheDistanceInFrontOfTheCamera) {
    World world{WorldDesc{.consoleLog = false}};
    camera::Screen& screen = world.Service<camera::Screen>();
    // The size gives an aspect of 2 and puts the centre at pixel (100, 50), which the expected
    // points below depend on.
    screen.width = 200;
    screen.height = 100;
    LogCapture log(world.log);

    ScreenDepth depth{.distance = 10};
    // Converting twice without a camera logs one error in total, so a conversion made each frame
    // does not flood the log.
    EXPECT_EQ(depth.Convert(world, {100, 50}), std::nullopt);
    EXPECT_EQ(depth.Convert(world, {100, 50}), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no camera"));

    auto& o = world.CreateObject("Camera");
    // The tag is what lets Convert find this camera, since depth.camera is still unset.
    o.SetTag("MainCamera");
    // Standing at z = -10 and looking along +z, the camera puts a point 10 ahead of it on the
    // plane z = 0.
    o.transform().SetPosition({0, 0, -10});
    auto& cam = o.AddComponent<camera::Camera>();
    cam.fieldOfView = 90;
    std::optional<Vec3> centre = depth.Convert(world, {100, 50});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->z, 0, 1e-4f);
    EXPECT_NEAR(centre->x, 0, 1e-4f);
    std::optional<Vec3> corner = depth.Convert(world, {200, 100});
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 20, 1e-3f);  // half width at 10 m: 10 x tan 45 x aspect 2
    // Half the view height at distance 10 is 10 x tan 45 = 10; the width alone is multiplied by
    // the aspect.
    EXPECT_NEAR(corner->y, 10, 1e-3f);

    // An explicit camera wins over the main one.
    auto& side = world.CreateObject("Side");
    side.transform().SetPosition({50, 0, 0});
    depth.camera = &side.AddComponent<camera::Camera>();
    // The centre pixel lies straight ahead of the camera, so x is the side camera's own 50; the
    // main camera would give 0.
    EXPECT_NEAR(depth.Convert(world, {100, 50})->x, 50, 1e-4f);

    // A finger's world position is the same conversion.
    Finger f{.screenPosition = {200, 100}};
    EXPECT_NEAR(f.GetWorldPosition(10, cam).x, 20, 1e-3f);
}

}  // namespace
}  // namespace breakroom::platform::input
