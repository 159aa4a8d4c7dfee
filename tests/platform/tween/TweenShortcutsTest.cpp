/*
 * Drives the tween shortcuts through a real World, stepping it in fixed frames and comparing the
 * target's value at chosen moments with one worked out by hand. The tests share a fixture that
 * makes the world and its TweenRunner, then follow one path: create an object, start a tween, step
 * some frames, read the property back. Values on the way are mostly compared with a tolerance,
 * while the end of a tween is mostly compared exactly, because a finished tween must land on its
 * target. Later tests cover targets that are destroyed early, and small fake types that have only
 * the accessors a shortcut calls.
 */
#include "platform/tween/TweenShortcuts.h"

#include <string>
#include <unordered_map>

#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace breakroom::platform::tween {
namespace {

using engine::Color;
using engine::Quat;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using engine::WorldDesc;

// An eighth of a second is exact in binary, so frame times add up without rounding: 4 frames are
// exactly 0.5 s and 8 are exactly 1 s. The exact comparisons at the end of a tween lean on this.
constexpr float kFrame = 0.125f;

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenShortcutsTest : public ::testing::Test {
protected:
    // Declared before the runner because members are initialised in order and the runner is
    // fetched from this world.
    World world{WorldDesc{.consoleLog = false}};
    TweenRunner& tweens = world.Service<TweenRunner>().Init();
    void Frames(int n) { world.StepFrames(n, kFrame); }
};

// The parent sits at x = 10, which tells the two spaces apart. The child starts at world (10, 0,
// 0), so halfway to (12, 4, 0) it is at (11, 2, 0); had the target been taken as local, it would
// be at world x = 16.
TEST_F(TweenShortcutsTest, MoveInWorldAndLocalSpace) {
    SceneObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    SceneObject& child = world.CreateObject("child", &parent);
    SceneObject& other = world.CreateObject("other", &parent);
    Move(child.transform(), {12, 4, 0}, 0.5f).SetEase(Ease::Linear);
    LocalMove(other.transform(), {0, 0, 8}, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    ExpectNear(child.transform().position(), {11, 2, 0});
    ExpectNear(other.transform().localPosition(), {0, 0, 4});
    Frames(2);
    EXPECT_EQ(child.transform().position(), (Vec3{12, 4, 0}));
    EXPECT_EQ(other.transform().localPosition(), (Vec3{0, 0, 8}));
}

TEST_F(TweenShortcutsTest, MoveWithSnappingLandsOnWholeUnits) {
    SceneObject& o = world.CreateObject("o");
    // Linear easing makes progress equal to elapsed time: one frame of a 1 s move is 1/8, and 5 *
    // 1/8 = 0.625. Truncation would leave both axes at 0.
    Move(o.transform(), {5, -5, 0}, 1, true).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(o.transform().position(), (Vec3{1, -1, 0}));  // 0.625 rounds to 1
}

TEST_F(TweenShortcutsTest, AnchoredPositionWithDelayAndEase) {
    SceneObject& canvas = world.CreateUIObject("canvas");
    SceneObject& icon = world.CreateUIObject("icon", &canvas);
    RectTransform& rect = *icon.rectTransform();
    int arrived = 0;
    AnchorPos(rect, {100, 50}, 0.5f).SetEase(Ease::InCirc).SetDelay(0.25f).OnComplete([&] {
        ++arrived;
    });
    // Two frames use up exactly the 0.25 s delay, so the icon must not have moved yet.
    Frames(2);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, 0}));
    Frames(2);
    // Four frames less the delay leave 0.25 s of 0.5 s, half the progress. InCirc gives 1 - sqrt(1
    // - 0.25), about 0.134, so x is near 13.4.
    const float e = Evaluate(Ease::InCirc, 0.5f);
    EXPECT_NEAR(rect.anchoredPosition().x, 100 * e, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition().y, 50 * e, 1e-4f);
    // Delay and duration together take 0.75 s, which is frame 6; the callback must have run
    // exactly once by then.
    Frames(2);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{100, 50}));
    EXPECT_EQ(arrived, 1);
}

TEST_F(TweenShortcutsTest, ScaleUniformAndYoyoPulse) {
    SceneObject& o = world.CreateObject("o");
    // A loop count of -1 repeats without end, so this tween has to be killed.
    Scale(o.transform(), 1.5f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(2);
    ExpectNear(o.transform().localScale(), {1.25f, 1.25f, 1.25f});
    Frames(3);  // 0.625 s: on the way back
    // The second pass runs from 1.5 back to 1 and is a quarter done: 1.5 - 0.25 * 0.5 = 1.375.
    ExpectNear(o.transform().localScale(), {1.375f, 1.375f, 1.375f});
    // Stopped without completing, the scale stays where the pulse left it.
    EXPECT_EQ(tweens.Kill(o), 1);
    // A tween still running would overwrite this value during the next two frames.
    o.transform().SetLocalScale(Vec3::One());
    Frames(2);
    EXPECT_EQ(o.transform().localScale(), Vec3::One());
}

TEST_F(TweenShortcutsTest, RotateAlongTheShorterArc) {
    SceneObject& o = world.CreateObject("o");
    o.transform().SetEulerAngles({0, 350, 0});
    // From 350 to 10 degrees the short way is 20 degrees through 0, so halfway is 0. Interpolating
    // the raw numbers would pass through 180 instead.
    Rotate(o.transform(), Vec3{0, 10, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    // Compares the angle between rotations, since one rotation can be written with different Euler
    // angles.
    EXPECT_NEAR(Quat::Angle(o.transform().rotation(), Quat::Euler(0, 0, 0)), 0, 0.01f);
    Frames(2);
    EXPECT_NEAR(Quat::Angle(o.transform().rotation(), Quat::Euler(0, 10, 0)), 0, 0.01f);
}

TEST_F(TweenShortcutsTest, LocalRotateUnderATurnedParent) {
    SceneObject& parent = world.CreateObject("parent");
    parent.transform().SetEulerAngles({0, 90, 0});
    SceneObject& child = world.CreateObject("child", &parent);
    // The parent's quarter turn separates local from world rotation. No ease is set, and only the
    // end is checked, where the default ease has no effect.
    LocalRotate(child.transform(), {90, 0, 0}, 0.25f);
    Frames(2);
    EXPECT_NEAR(Quat::Angle(child.transform().localRotation(), Quat::Euler(90, 0, 0)), 0, 0.01f);
}

// One punch shape and the points at which it is sampled. Frame numbers count from the start of the
// punch and must rise and stay within 8, because the test steps by their differences and then up
// to the end.
struct PunchCase {
    const char* name;
    int vibrato;
    float elasticity;
    // Progress through the punch and the expected share of the strength.
    std::vector<std::pair<int, float>> frames;
};

// Adds the case parameter to the fixture, so each shape gets a fresh world and runner.
class PunchShapes : public TweenShortcutsTest, public ::testing::WithParamInterface<PunchCase> {};

// Punches of 1 s at frames of 1/8 s from a scale of 1: the frames land on crests and nodes.
TEST_P(PunchShapes, ScaleFollowsTheWaveAndEndsOnTheStart) {
    const PunchCase& c = GetParam();
    SceneObject& o = world.CreateObject("o");
    int ended = 0;
    PunchScale(o.transform(), {1.2f, 1.2f, 1.2f}, 1, c.vibrato, c.elasticity).OnComplete([&] {
        ++ended;
    });
    int frame = 0;
    for (auto [at, share] : c.frames) {
        Frames(at - frame);
        frame = at;
        // The strength is 1.2, so a share of 1 gives scale 2.2 and a share of -0.5 gives 0.4.
        const float s = 1 + 1.2f * share;
        ExpectNear(o.transform().localScale(), {s, s, s});
    }
    // Steps out the rest of the 1 s. The scale must return to exactly 1, with no leftover of the
    // wave.
    Frames(8 - frame);
    EXPECT_EQ(o.transform().localScale(), Vec3::One());
    EXPECT_EQ(ended, 1);
}

// Each vibration is one swing out and one back past the start, and the swings shrink evenly: with
// two vibrations their sizes are 1, 0.75, 0.5 and 0.25. Elasticity scales only the backward
// swings, so 0.5 turns -0.5 into -0.25 and 0 holds the value at the start during them.
INSTANTIATE_TEST_SUITE_P(
    Tween, PunchShapes,
    ::testing::Values(PunchCase{"OneVibration", 1, 1, {{2, 1}, {4, 0}, {6, -0.5f}}},
                      PunchCase{"OneVibrationHalfElastic", 1, 0.5f, {{2, 1}, {6, -0.25f}}},
                      PunchCase{
                          "TwoVibrations", 2, 1, {{1, 1}, {3, -0.75f}, {5, 0.5f}, {7, -0.25f}}},
                      PunchCase{"NoElasticityStaysOut", 2, 0, {{1, 1}, {3, 0}, {5, 0.5f}, {7, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenShortcutsTest, PunchPositionIsLocalAndRelativeToWhereItWas) {
    SceneObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({100, 0, 0});
    SceneObject& o = world.CreateObject("o", &parent);
    o.transform().SetLocalPosition({1, 2, 3});
    PunchPosition(o.transform(), {0, 4, 0}, 1, 1, 1);
    // A quarter of the way through a single vibration is its crest, where the full strength is
    // added: y = 2 + 4 = 6. The parent's offset of 100 must not show up in the local position.
    Frames(2);
    ExpectNear(o.transform().localPosition(), {1, 6, 3});
    Frames(6);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenShortcutsTest, PunchAnchoredPosition) {
    SceneObject& canvas = world.CreateUIObject("canvas");
    SceneObject& o = world.CreateUIObject("o", &canvas);
    o.rectTransform()->SetAnchoredPosition({10, 10});
    PunchAnchorPos(*o.rectTransform(), {-8, 0}, 1, 1, 1);
    // The crest adds the whole strength to the starting point: 10 - 8 = 2.
    Frames(2);
    EXPECT_NEAR(o.rectTransform()->anchoredPosition().x, 2, 1e-5f);
    Frames(6);
    EXPECT_EQ(o.rectTransform()->anchoredPosition(), (Vec2{10, 10}));
}

TEST_F(TweenShortcutsTest, CompleteByObjectFinishesItsTweensAtOnce) {
    SceneObject& bubble = world.CreateObject("bubble");
    bubble.transform().SetLocalScale(Vec3::Zero());
    Scale(bubble.transform(), 1, 1).SetEase(Ease::OutElastic, 1.9f);
    Frames(1);
    // Completing is not the same as killing: the scale jumps to its end value of 1, wherever the
    // elastic curve had taken it after one frame. The runner is found through the transform, and
    // the count returned is the number of tweens finished.
    EXPECT_EQ(RunnerOf(bubble.transform()).Complete(bubble), 1);
    EXPECT_EQ(bubble.transform().localScale(), Vec3::One());
    Scale(bubble.transform(), 0, 1).SetEase(Ease::InExpo);
    Frames(8);
    EXPECT_EQ(bubble.transform().localScale(), Vec3::Zero());
}

// Follows the order of events after Destroy: the object lasts through the next frame, its handles
// then read inactive, and the runner drops its entries one update later. No completion callback
// may run.
TEST_F(TweenShortcutsTest, DestroyedObjectEndsItsTweensWithoutCompleting) {
    SceneObject& o = world.CreateObject("o");
    int completions = 0;
    Tween move = LocalMove(o.transform(), {8, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tween scale = PunchScale(o.transform(), Vec3::One(), 1).OnComplete([&] { ++completions; });
    Frames(1);
    world.Destroy(o);
    EXPECT_TRUE(move.IsActive());
    Frames(1);  // still there during this frame, gone at its end
    EXPECT_FALSE(move.IsActive());
    EXPECT_GT(tweens.ActiveCount(), 0u);  // dropped at the next update
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    // Longer than the whole 1 s of either tween, so a late completion would have shown by now.
    Frames(8);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A stand-in with the opacity accessors a canvas group has.
class FakeGroup : public engine::Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }

private:
    float _alpha = 1;
};

// A stand-in with the property accessors a material has.
class FakeMaterial : public engine::Resource {
public:
    // Looks the name up without inserting it, so reading an unset name leaves the map unchanged.
    Color GetColor(const std::string& name) const {
        auto it = colors.find(name);
        return it == colors.end() ? Color::Clear() : it->second;
    }
    void SetColor(const std::string& name, Color c) { colors[name] = c; }
    // Only id 7 is backed by storage; other ids read as 0 and writes to them are dropped.
    float GetFloat(int id) const { return id == 7 ? glow : 0; }
    void SetFloat(int id, float v) {
        if (id == 7)
            glow = v;
    }
    std::unordered_map<std::string, Color> colors;
    float glow = 0;
};

TEST_F(TweenShortcutsTest, FadeACanvasGroupAndStopWithIt) {
    SceneObject& o = world.CreateUIObject("home");
    FakeGroup& group = o.AddComponent<FakeGroup>();
    Fade(group, 0, 0.25f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    Frames(1);
    EXPECT_EQ(group.alpha(), 0.0f);

    Tween up = Fade(group, 1, 1);
    Frames(1);
    // Destroys the component alone and leaves its object in place, so the fade must be tied to the
    // group and not just to the object.
    world.Destroy(group);
    Frames(2);
    EXPECT_FALSE(up.IsActive());
}

TEST_F(TweenShortcutsTest, MaterialColourAndFloatProperties) {
    FakeMaterial copy;
    copy.SetColor("_EmissionColor", Color::Black());
    int done = 0;
    // The runner is passed in here, unlike the shortcuts above that take only their target. Both
    // tweens finish within the four frames stepped, so neither is left running when the local
    // material goes out of scope.
    MaterialColor(tweens, copy, std::string("_EmissionColor"), Color::White(), 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnComplete([&] { ++done; });
    MaterialFloat(tweens, copy, 7, 2.0f, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(copy.GetColor("_EmissionColor"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(copy.glow, 0.5f);
    // At 0.25 s the first pulse is over and the second begins, so the colour reads black again,
    // not white.
    Frames(1);
    EXPECT_EQ(copy.GetColor("_EmissionColor"), Color::Black());  // the second pulse restarts
    Frames(2);
    EXPECT_EQ(copy.GetColor("_EmissionColor"), Color::White());
    EXPECT_EQ(copy.glow, 2.0f);
    // The callback runs once after both loops, not once per loop.
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace breakroom::platform::tween
