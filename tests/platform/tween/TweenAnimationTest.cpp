/*
 * Drives a TweenAnimation component through whole world frames and checks the transform, the tween
 * handle and the completion count. Fields are set after the component is added and are read when
 * the tween is built, either at Start or by CreateTween. The tests therefore set them before
 * stepping a frame, and later changes matter only to the next tween.
 */
#include "platform/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/tween/TweenRunner.h"

namespace breakroom::platform::tween {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using engine::WorldDesc;

// Exact in binary, so the sums of frame times are exact and results can be compared with ==. Four
// frames make up the one-second duration that tests leave at its default.
constexpr float kFrame = 0.25f;

class TweenAnimationTest : public ::testing::Test {
protected:
    // Must stay declared before object, which is created from it during member initialisation.
    World world{WorldDesc{.consoleLog = false}};
    SceneObject& object = world.CreateObject("pulse");
    int completions = 0;

    // Linear easing keeps expected values simple fractions of the way. The caller can still change
    // fields afterwards, as nothing is built until a frame runs or CreateTween is called.
    TweenAnimation& Add(TweenAnimationType type) {
        auto& a = object.AddComponent<TweenAnimation>();
        a.animationType = type;
        a.easeType = Ease::Linear;
        a.onComplete.Add([this] { ++completions; });
        return a;
    }
    void Frames(int n) { world.StepFrames(n, kFrame); }
};

TEST_F(TweenAnimationTest, BuildsAndPlaysOnItsFirstFrame) {
    auto& a = Add(TweenAnimationType::UniformScale);
    a.endValueFloat = 2;
    Frames(1);  // built at Start, then advanced in the same frame
    EXPECT_TRUE(a.tween().IsPlaying());
    EXPECT_EQ(object.transform().localScale(), (Vec3{1.25f, 1.25f, 1.25f}));
    Frames(3);
    EXPECT_EQ(object.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.tween().IsActive());
}

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsPausedForPlay) {
    auto& a = Add(TweenAnimationType::LocalMove);
    a.endValueV3 = {4, 0, 0};
    a.autoPlay = false;
    Frames(2);
    // The tween is built even without autoPlay, so there is already a handle to play.
    EXPECT_TRUE(a.tween().IsPaused());
    EXPECT_EQ(object.transform().localPosition(), Vec3::Zero());
    a.Play();
    Frames(2);
    EXPECT_EQ(object.transform().localPosition(), (Vec3{2, 0, 0}));
}

TEST_F(TweenAnimationTest, ChangedFieldsReachTheNextTweenBuilt) {
    auto& a = Add(TweenAnimationType::UniformScale);
    a.autoGenerate = false;
    a.endValueFloat = 3;
    a.duration = 0.5f;
    a.delay = 0.25f;
    Frames(1);
    EXPECT_FALSE(a.tween().IsActive());
    a.CreateTween();
    Tween first = a.tween();
    a.endValueFloat = 100;  // an existing tween stays as it was
    // Without the regenerate argument, a tween that is still active is kept and the new end value
    // ignored.
    a.CreateTween();
    EXPECT_EQ(a.tween(), first);
    Frames(1);
    EXPECT_EQ(object.transform().localScale(), Vec3::One());  // the delay
    // Two frames cover the 0.5 second duration, now that the delay has used up the first.
    Frames(2);
    EXPECT_EQ(object.transform().localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, RegenerateKillsTheRunningTweenWithoutCompleting) {
    auto& a = Add(TweenAnimationType::LocalMove);
    a.endValueV3 = {0, 8, 0};
    Frames(1);
    Tween first = a.tween();
    a.endValueV3 = {0, -8, 0};
    a.CreateTween(true);
    EXPECT_FALSE(first.IsActive());
    Frames(4);
    EXPECT_EQ(object.transform().localPosition(), (Vec3{0, -8, 0}));
    // Only the replacement counts; the killed tween never reports completion.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, LoopsPunchesAndUnscaledTime) {
    auto& a = Add(TweenAnimationType::PunchScale);
    a.endValueV3 = {1, 1, 1};
    a.vibrato = 1;
    a.elasticity = 1;
    a.loops = 2;
    a.isUnscaled = true;
    // Stops scaled time, so movement can come only from isUnscaled.
    world.time.SetTimeScale(0);
    Frames(1);
    // A quarter of the way through one full swing the wave is at 1, so the scale is 1 + 1 * 1 = 2.
    EXPECT_EQ(object.transform().localScale(), (Vec3{2, 2, 2}));  // the first crest
    // Completes eight frames, two loops of one second each; completion fires once for the whole
    // run, not per loop.
    Frames(7);
    EXPECT_EQ(object.transform().localScale(), Vec3::One());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, AnchorPosNeedsAnInterfaceObject) {
    // Has to exist before the frame that builds the tween, or the warning goes uncaptured.
    LogCapture log(world.log);
    auto& a = Add(TweenAnimationType::AnchorPos);
    Frames(1);
    EXPECT_FALSE(a.tween().IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnchorPos needs an interface object"));

    SceneObject& canvas = world.CreateUIObject("canvas");
    SceneObject& icon = world.CreateUIObject("icon", &canvas);
    auto& b = icon.AddComponent<TweenAnimation>();
    b.animationType = TweenAnimationType::AnchorPos;
    b.easeType = Ease::Linear;
    b.endValueV2 = {40, 0};
    Frames(2);
    EXPECT_EQ(icon.rectTransform()->anchoredPosition(), (Vec2{20, 0}));
}

TEST_F(TweenAnimationTest, DestroyingTheComponentEndsItsTweenSilently) {
    auto& a = Add(TweenAnimationType::UniformScale);
    a.endValueFloat = 5;
    Frames(1);
    // Copies the handle first, so the tween can still be queried once its component is destroyed.
    Tween t = a.tween();
    world.Destroy(a);
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    const Vec3 left = object.transform().localScale();
    // Long enough for a surviving tween to reach its end and give itself away.
    Frames(4);
    EXPECT_EQ(object.transform().localScale(), left);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world.Service<TweenRunner>().ActiveCount(), 0u);
}

TEST_F(TweenAnimationTest, CompleteAndKill) {
    auto& a = Add(TweenAnimationType::Scale);
    a.endValueV3 = {1, 2, 3};
    Frames(1);
    // Jumps to the end value and fires onComplete within the call, with no frame in between.
    a.Complete();
    EXPECT_EQ(object.transform().localScale(), (Vec3{1, 2, 3}));
    EXPECT_EQ(completions, 1);
    a.endValueV3 = {9, 9, 9};
    // Needs no regenerate argument, because the completed tween is no longer active.
    a.CreateTween();
    Frames(1);
    a.Kill();
    Frames(4);
    EXPECT_EQ(completions, 1);
    // Kill leaves the scale where it was, short of the end value.
    EXPECT_LT(object.transform().localScale().x, 9.0f);
}

}  // namespace
}  // namespace breakroom::platform::tween
