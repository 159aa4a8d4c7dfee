// The bomb minigame around its sequence: taps on the screen cast from the camera press the
// part they hit, the level picks the tuning, the countdown's end explodes the bomb (an empty
// sequence included), the first outcome is the only one, and the fuse bar burns down with the
// countdown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/TimerController.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/bomb/BombPart.h"
#include "game/minigames/bomb/BombSequenceController.h"
#include "game/minigames/bomb/BombTapInput.h"
#include "game/ui/widgets/BarTweenHelper.h"
#include "platform/camera/Camera.h"
#include "platform/engine/World.h"
#include "platform/physics3d/Collider.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Slider.h"

namespace breakroom::game {
namespace {

using namespace platform;
using engine::SceneObject;
using engine::Vec3;
using engine::World;
using pointer::PointerPhase;

// Builds a small playable bomb game in a world and checks how its pieces act together. A tap goes
// in through the pointer feed, the pressed part passes its number to the sequence, and the
// sequence or the timer tells the minigame how it ended. The minigame then raises its own defused
// or exploded event, which the fixture counts. Arming and drawing are seen after the first world
// step, so tests change the pool or attach the fuse bar before that step.
constexpr float kFrame = 1.0f / 60;

struct BombGame : ::testing::Test {
    World world{engine::WorldDesc{.seed = 4, .consoleLog = false}};
    camera::Camera* cam = nullptr;
    BombSequenceController* sequence = nullptr;
    BombMinigame* game = nullptr;
    TimerController* timer = nullptr;
    std::vector<BombPart*> parts;
    int defused = 0, exploded = 0;

    // Two buttons a metre either side of the middle, two metres in front of the camera.
    BombGame() {
        world.Service<tween::TweenRunner>().Init();
        SceneObject& eye = world.CreateObject("Camera");
        eye.SetTag(std::string(camera::Camera::kMainCameraTag));
        eye.transform().SetPosition({0, 0, -5});
        cam = &eye.AddComponent<camera::Camera>();

        SceneObject& bomb = world.CreateObject("Bomb");
        SceneObject& seqObject = world.CreateObject("Sequence");
        sequence = &seqObject.AddComponent<BombSequenceController>();
        // Kept disabled while the pool is still empty, because enabling the sequence draws its
        // steps.
        sequence->SetEnabled(false);
        sequence->bombTransform = engine::Ref<SceneObject>(&bomb);
        for (Sequence s : {Sequence::RedButton, Sequence::GreenCable}) {
            SceneObject& o = world.CreateObject("Part", &bomb);
            // One part on each side of the middle, so their screen points differ and a tap can hit
            // one without the other.
            o.transform().SetPosition({s == Sequence::RedButton ? -1.0f : 1.0f, 0, 0});
            o.AddComponent<render::MeshRenderer>();
            o.AddComponent<physics3d::BoxCollider>();
            BombPart& part = o.AddComponent<BombPart>();
            part.part = s;
            part.onPressed.Add([this](std::int32_t p) { sequence->ValidateSequence(p); });
            parts.push_back(&part);
            BombSequenceStep step;
            step.sequence = s;
            step.transform = engine::Ref<SceneObject>(&o);
            sequence->bombSequenceSteps.push_back(step);
        }
        SceneObject& rules = world.CreateObject("Rules");
        timer = &rules.AddComponent<TimerController>();
        game = &rules.AddComponent<BombMinigame>();
        game->sequence = engine::Ref<BombSequenceController>(sequence);
        game->timer = engine::Ref<TimerController>(timer);
        game->tapInput = engine::Ref<BombTapInput>(&rules.AddComponent<BombTapInput>());
        // A single tuning row: two steps in three seconds, which is 180 frames of kFrame.
        game->levelSteps = {2};
        game->levelSeconds = {3};
        // The sequence and the timer report to the minigame, and the counters below listen to the
        // minigame. A counter above 1 would therefore mean that the minigame itself let a second
        // outcome through.
        sequence->OnBombDiffused.Add([this] { game->Defuse(); });
        sequence->OnBombExplode.Add([this] { game->Explode(); });
        timer->OnTimerEnded.Add([this] { game->TimeUp(); });
        game->onDefused.Add([this] { ++defused; });
        game->onExploded.Add([this] { ++exploded; });
    }

    // A finger's tap on the middle of a part, as the screen shows it.
    void Tap(Sequence s) {
        for (BombPart* p : parts) {
            if (p->part != s)
                continue;
            // Projects the part through the fixture's camera, so the tap stays on target if the
            // camera or the part is moved.
            const Vec3 at = cam->WorldToScreenPoint(p->transform().position());
            // Down and up each get a world step of their own, so one tap uses two frames of the
            // countdown.
            pointer::FeedPointer(world, 1, PointerPhase::Down, {at.x, at.y});
            world.Step(kFrame);
            pointer::FeedPointer(world, 1, PointerPhase::Up, {at.x, at.y});
            world.Step(kFrame);
        }
    }
};

TEST_F(BombGame, TapsOnThePartsInOrderDefuseIt) {
    world.Step(kFrame);
    ASSERT_TRUE(game->IsArmed());
    ASSERT_EQ(game->StepsDrawn(), 2);
    // Copied before the first tap, so the second tap follows the order as drawn, whatever the
    // controller does with its list meanwhile.
    const std::vector<BombSequenceStep> order = sequence->BombSequenceSteps();
    Tap(order[0].sequence);
    EXPECT_EQ(game->StepsDone(), 1);
    // Summed over both parts because the draw decides which of them comes first.
    EXPECT_EQ(parts[0]->Presses() + parts[1]->Presses(), 1) << "the tap pressed the part it hit";
    Tap(order[1].sequence);
    EXPECT_TRUE(game->IsOver());
    EXPECT_TRUE(game->Defused());
    EXPECT_EQ(defused, 1);
    // 300 frames are five seconds, well past the three-second countdown, so a timer still running
    // would explode the bomb here.
    world.StepFrames(300, kFrame);
    EXPECT_EQ(exploded, 0) << "the countdown stops with the outcome";
}

TEST_F(BombGame, ATapOffThePartsPressesNothing) {
    world.Step(kFrame);
    pointer::FeedPointer(world, 1, PointerPhase::Down, {540, 1800});
    world.StepFrames(2, kFrame);
    EXPECT_EQ(game->StepsDone(), 0);
    EXPECT_FALSE(game->IsOver());
}

// With two steps to do, and with an empty pool that draws nothing: the countdown still ends it.
class BombCountdown : public BombGame, public ::testing::WithParamInterface<bool> {};

TEST_P(BombCountdown, ItsEndExplodesTheBombOnce) {
    const bool empty = GetParam();
    if (empty)
        sequence->bombSequenceSteps.clear();
    // The pool has to be emptied before this step, since the draw has taken place once it returns.
    world.Step(kFrame);
    EXPECT_EQ(game->StepsDrawn(), empty ? 0 : 2);
    // Four seconds against a countdown of three.
    world.StepFrames(4 * 60, kFrame);
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->Defused());
    EXPECT_EQ(exploded, 1);
    EXPECT_FALSE(sequence->Active()) << "the bomb is disarmed";
    // If this tap were still judged and found wrong, exploded would rise to 2.
    Tap(Sequence::RedButton);
    EXPECT_EQ(exploded, 1) << "the first outcome is the only one";
    EXPECT_EQ(defused, 0);
}

INSTANTIATE_TEST_SUITE_P(Sequences, BombCountdown, ::testing::Bool());

TEST_F(BombGame, TheFuseBarBurnsDownOverTheCountdownPastTapsAndHoldsAtTheOutcome) {
    SceneObject& o = world.CreateUIObject("Fuse");
    // Inactive while the slider and zones are filled in, so the helper wakes with its settings
    // complete.
    o.SetActive(false);
    auto& slider = o.AddComponent<ui::Slider>();
    slider.interactable = false;
    slider.value = 0.4f;  // left over: the fuse starts from empty
    auto& fuse = o.AddComponent<BarTweenHelper>();
    fuse.stopsOnTap = false;
    fuse.tweenTime = 20;  // the content's value; the level's seconds replace it
    for (auto [lo, hi] : {std::pair{0.0f, 0.6f}, std::pair{0.6f, 1.0f}}) {
        SliderZone zone;
        zone.min = lo;
        zone.max = hi;
        fuse.zones.push_back(zone);
    }
    o.SetActive(true);
    // Attached before the first step, where the minigame hands its countdown length to the bar.
    game->fuseBar = engine::Ref<BarTweenHelper>(&fuse);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(fuse.tweenTime, 3) << "one sweep over the level's countdown";
    ASSERT_TRUE(fuse.IsSweeping());
    world.StepFrames(90, kFrame);  // half the countdown
    // Each frame moves the bar by 1/180, so the tolerance of 0.03 allows about five frames of
    // drift.
    EXPECT_NEAR(slider.value, 0.5f, 0.03f);
    const std::vector<BombSequenceStep> order = sequence->BombSequenceSteps();
    Tap(order[0].sequence);
    EXPECT_TRUE(fuse.IsSweeping()) << "a tap on the bomb is no tap on the bar";
    EXPECT_EQ(fuse.activeZone(), &fuse.zones[0]);
    // About 122 of 180 frames have now run, counting the tap's two: 122 / 180 is 0.68, past the
    // zone border at 0.6.
    world.StepFrames(30, kFrame);
    EXPECT_EQ(fuse.activeZone(), &fuse.zones[1]);
    Tap(order[1].sequence);
    ASSERT_TRUE(game->Defused());
    EXPECT_FALSE(fuse.IsSweeping());
    const float held = slider.value;
    // Below 1 shows that the outcome stopped the bar, not the end of the sweep.
    EXPECT_LT(held, 1);
    world.StepFrames(60, kFrame);
    EXPECT_EQ(slider.value, held) << "held where the outcome found it";
}

TEST_F(BombGame, HarderLevelsDrawLongerSequencesWithShorterCountdowns) {
    game->firstLevel = 3;
    game->levelSteps = {3, 4, 5, 5, 6, 7};
    game->levelSeconds = {25, 22, 20, 18, 16, 14};
    // The row is the level minus firstLevel, held within the six rows: level 4 gives 4 - 3 = 1,
    // level 0 gives -3 and so row 0, level 50 gives 47 and so the last row, 5.
    struct Case {
        int level, row;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {8, 5}, {50, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(game->TuningIndex(c.level), c.row) << c.level;
}

}  // namespace
}  // namespace breakroom::game
