// Paper Toss played headless on the real content, with the finger driven by hand through the
// pointer feed: a straight throw into the bin wins the first level, drifting down into the
// bin under a shower of paper scraps; three throws short of it lose, each leaving a crumpled
// ball beside the bin, the second bringing up a tip about the fan.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/PlayTarget.h"
#include "game/flow/SimpleMinigame.h"
#include "game/minigames/gadgets/ContactGadgets.h"
#include "game/minigames/gadgets/MouseDragWithDirection.h"
#include "game/minigames/gadgets/ObjectSpawner.h"
#include "game/minigames/gadgets/ShootObject.h"
#include "game/minigames/papertoss/PaperTossBallsBar.h"
#include "game/minigames/papertoss/PaperTossBot.h"
#include "game/minigames/papertoss/PaperTossGame.h"
#include "game/ui/overlays/ImageAtWorldPosition.h"
#include "game/ui/overlays/MarkerOverObject.h"
#include "game/ui/overlays/WindowCheckmark.h"
#include "game/ui/widgets/WindowCircularBars.h"
#include "platform/camera/Camera.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/ui/Text.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::pointer::PointerPhase;

struct PaperToss : testing::GameWorldTest {
    game::PaperTossGame* round = nullptr;
    game::MouseDragWithDirection* launcher = nullptr;

    void SetUp() override {
        GameWorldTest::SetUp();
        auto target = FindPlayTarget(*world, "paper toss");
        ASSERT_TRUE(target) << target.ErrorMessage();
        ASSERT_TRUE(LoadPlayTarget(*world, *target));
        world->StepFrames(2, kFrame);
        round = world->FindFirstObjectByType<game::PaperTossGame>();
        ASSERT_NE(round, nullptr);
        launcher = round->launcher.Get();
        ASSERT_NE(launcher, nullptr);
    }
    Vec2 ToScreen(Vec2 w) const {
        const Vec3 s = platform::camera::Camera::main(*world)->WorldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    // Drags the paper ball back by `pull` (metres) and lets go, then waits for the launcher to
    // settle back home.
    void Throw(Vec2 pull) {
        const Vec3 h = launcher->initialPosition();
        const Vec2 home{h.x, h.y};
        platform::pointer::FeedPointer(*world, 1, PointerPhase::Down, ToScreen(home));
        world->StepFrames(2, kFrame);
        for (int i = 1; i <= 6; ++i) {
            platform::pointer::FeedPointer(*world, 1, PointerPhase::Move,
                                           ToScreen(home - pull * (static_cast<float>(i) / 6)));
            world->Step(kFrame);
        }
        platform::pointer::FeedPointer(*world, 1, PointerPhase::Up, ToScreen(home - pull));
        world->StepFrames(2, kFrame);
    }
    // The pull that drops a ball into the opening, worked out as the bot does, with no error.
    Vec2 PullIntoTheBin() {
        auto& planner = world->CreateObject("Planner").AddComponent<game::PaperTossBot>();
        planner.SetEnabled(false);
        planner.game = round;
        const Vec3 h = launcher->initialPosition();
        const Vec3 o = round->opening->transform().position();
        const float multiplier =
            world->FindFirstObjectByType<game::ShootObject>()->velocityMultiplier;
        Vec2 velocity, release{h.x, h.y};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(planner.PlanLaunch(release, {o.x, o.y}, velocity));
            release = Vec2{h.x, h.y} - velocity / multiplier;
        }
        return velocity / multiplier;
    }
    // Waits for the launcher to spring back home after a throw.
    void WaitForTheLauncher() {
        ASSERT_TRUE(StepUntil(
            [&] {
                const Vec3 d = launcher->transform().position() - launcher->initialPosition();
                return d.Magnitude() < 0.01f;
            },
            5));
    }
    std::string Text(const char* path) const {
        auto* o = world->FindObject("PaperTossLevel")->Find(path);
        auto* t = o ? o->GetComponent<platform::ui::Text>() : nullptr;
        return t ? t->text : "";
    }
    // The marker the level pins over the bin while the round is open, or nullptr.
    platform::engine::SceneObject* BinMarker() const {
        auto* pin = world->FindFirstObjectByType<game::MarkerOverObject>();
        return pin ? pin->marker() : nullptr;
    }
    bool Shown(const char* path) const {
        auto* o = world->FindObject("PaperTossLevel")->Find(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(PaperToss, AStraightThrowIntoTheBinWinsTheFirstLevel) {
    EXPECT_EQ(round->level(), 0);
    EXPECT_EQ(Text("Hud/Balls Left"), "Balls left: 3");
    EXPECT_NEAR(round->bin->transform().position().x, round->BinXForLevel(0), 1e-5);
    // A marker pulses over the bin, above its opening on screen.
    platform::engine::SceneObject* marker = BinMarker();
    ASSERT_NE(marker, nullptr);
    platform::engine::SceneObject* anchor =
        marker->GetComponent<game::ImageAtWorldPosition>()->target();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->transform().parent(), &round->bin->transform()) << "it moves with the bin";
    EXPECT_GT(ToScreen({anchor->transform().position().x, anchor->transform().position().y}).y,
              ToScreen({round->opening->transform().position().x,
                        round->opening->transform().position().y})
                  .y);
    Throw(PullIntoTheBin());
    EXPECT_EQ(round->ballsLeft(), 2);
    EXPECT_EQ(Text("Hud/Balls Left"), "Balls left: 2");
    ASSERT_TRUE(StepUntil([&] { return round->decided(); }, 5));
    EXPECT_TRUE(round->won());
    EXPECT_EQ(round->misses(), 0);
    EXPECT_FALSE(launcher->enabled()) << "no more throws once the round is decided";
    EXPECT_EQ(BinMarker(), nullptr) << "the marker goes with the round";
    EXPECT_FALSE(marker->activeSelf());
    auto* minigame = world->FindFirstObjectByType<game::SimpleMinigame>();
    ASSERT_TRUE(StepUntil([&] { return minigame->resultReported(); }, 2));
    EXPECT_TRUE(minigame->lastResult());
    EXPECT_TRUE(Shown("Hud/Won"));
    EXPECT_FALSE(Shown("Hud/Lost"));
    // The check mark over the result pops up with the win.
    auto* check = world->FindFirstObjectByType<game::WindowCheckmark>(true);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->IsOpen());
}

TEST_F(PaperToss, ThreeMissesLoseAndEachMissedBallGoesBackToTheSpawner) {
    auto* spawner = round->spawner.Get();
    ASSERT_NE(spawner, nullptr);
    const int pool = spawner->ReadyCount("Ball");
    // The ring on the desk counts the balls down, checking one icon per ball thrown.
    auto* ballsBar = world->FindFirstObjectByType<game::PaperTossBallsBar>();
    ASSERT_NE(ballsBar, nullptr);
    game::UI_BarController* bar = ballsBar->bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsRunning());
    EXPECT_FLOAT_EQ(bar->circleController->Fill(), 1);
    for (int i = 0; i < 3; ++i) {
        // A lob that drops just in front of the desk.
        Throw({-0.05f, 0.35f});
        ASSERT_TRUE(StepUntil([&] { return round->ballsInFlight() == 0; }, 5)) << "throw " << i;
        EXPECT_EQ(round->misses(), i + 1);
        EXPECT_EQ(spawner->ReadyCount("Ball"), pool) << "the missed ball is back in the pool";
        if (i < 2) {
            EXPECT_NEAR(bar->circleController->Fill(), (2.0f - static_cast<float>(i)) / 3, 1e-5);
            EXPECT_EQ(bar->showText->text, std::to_string(2 - i));
            EXPECT_TRUE(bar->radialSprites[static_cast<std::size_t>(i)]->CheckMarkShown());
            EXPECT_FALSE(bar->radialSprites[2]->CheckMarkShown());
        }
        if (i < 2)
            WaitForTheLauncher();
    }
    EXPECT_TRUE(round->decided());
    EXPECT_FALSE(round->won());
    EXPECT_EQ(Text("Hud/Balls Left"), "Balls left: 0");
    EXPECT_EQ(BinMarker(), nullptr);
    EXPECT_FALSE(bar->IsRunning()) << "no ball left: the ring is gone, back in its pool";
    EXPECT_TRUE(ballsBar->bars->IsIdle(*bar));
    auto* minigame = world->FindFirstObjectByType<game::SimpleMinigame>();
    ASSERT_TRUE(StepUntil([&] { return minigame->resultReported(); }, 2));
    EXPECT_FALSE(minigame->lastResult());
    EXPECT_TRUE(Shown("Hud/Lost"));
    // A fourth drag throws nothing.
    Throw({0.5f, 0.5f});
    EXPECT_EQ(spawner->ReadyCount("Ball"), pool);
}

TEST_F(PaperToss, MissedBallsPileUpBesideTheBinAndTheSecondBringsUpTheFanTip) {
    platform::engine::SceneObject* pile = world->FindObject("PaperTossLevel")->Find("Bin/Missed");
    ASSERT_NE(pile, nullptr);
    EXPECT_TRUE(pile->children().empty());
    for (int i = 0; i < 3; ++i) {
        Throw({-0.05f, 0.35f});
        ASSERT_TRUE(StepUntil([&] { return round->ballsInFlight() == 0; }, 5)) << "throw " << i;
        ASSERT_EQ(pile->children().size(), static_cast<std::size_t>(i + 1))
            << "each missed ball joins the pile";
        EXPECT_EQ(Shown("Hud/Fan Tip"), i == 1)
            << "the second miss brings up the tip (throw " << i << "), the result puts it away";
        EXPECT_EQ(Shown("Hud/Hint"), i == 0);
        if (i == 1) {
            EXPECT_EQ(Text("Hud/Fan Tip"), "The fan blows the ball back: throw harder");
        }
        if (i < 2)
            WaitForTheLauncher();
    }
    // The crumpled balls lie in a row on the floor beside the bin.
    const float binX = round->bin->transform().position().x;
    float lastX = binX;
    for (platform::engine::SceneObject* ball : pile->children()) {
        const Vec3 at = ball->transform().position();
        EXPECT_GT(at.x, lastX);
        EXPECT_NEAR(at.y, 0.12f, 0.02f) << "on the floor";
        lastX = at.x;
    }
    EXPECT_TRUE(Shown("Hud/Lost"));
}

TEST_F(PaperToss, AScoredBallFloatsDownIntoTheBinUnderAShowerOfPaperScraps) {
    auto* spawner = round->spawner.Get();
    ASSERT_NE(spawner, nullptr);
    const int scraps = spawner->ReadyCount("Scrap");
    EXPECT_GT(scraps, 0);
    Throw(PullIntoTheBin());
    ASSERT_TRUE(StepUntil([&] { return round->decided(); }, 5));
    ASSERT_TRUE(round->won());
    EXPECT_EQ(spawner->ReadyCount("Scrap"), 0) << "the bin's opening bursts out scraps";

    // The ball drops into the bin's slow air: lighter gravity and drag while it is inside.
    auto* inside = world->FindObject("PaperTossLevel")->Find("Bin/Inside");
    ASSERT_NE(inside, nullptr);
    auto* air = inside->GetComponent<game::GravityChanger>();
    ASSERT_NE(air, nullptr);
    platform::physics2d::Rigidbody2D* ball = nullptr;
    for (auto* body : world->FindObjectsByType<platform::physics2d::Rigidbody2D>())
        if (body->gameObject().CompareTag("Ball"))
            ball = body;
    ASSERT_NE(ball, nullptr);
    world->StepFrames(20, kFrame);
    EXPECT_FLOAT_EQ(ball->gravityScale, air->gravityScale);
    EXPECT_FLOAT_EQ(ball->linearDrag, air->drag);
    EXPECT_LT(std::abs(ball->velocity().y), 1.5f) << "it drifts down rather than drops";

    // Scraps that came down outside the bin go back to the pool from the floor.
    ASSERT_TRUE(StepUntil([&] { return spawner->ReadyCount("Scrap") > 0; }, 4));
}

TEST_F(PaperToss, HigherLevelsMoveTheBinOutAndStrengthenTheFan) {
    EXPECT_LT(round->BinXForLevel(0), round->BinXForLevel(3));
    EXPECT_LT(round->FanForceForLevel(0), round->FanForceForLevel(3));
    EXPECT_FLOAT_EQ(round->BinXForLevel(100), round->binMaxX);
    EXPECT_FLOAT_EQ(round->FanForceForLevel(100), round->fanMaxForce);
    EXPECT_FLOAT_EQ(round->fan->forceMagnitude, round->FanForceForLevel(0));
}

}  // namespace
}  // namespace breakroom::app
