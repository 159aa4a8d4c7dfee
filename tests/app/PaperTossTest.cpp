// Paper Toss played headless on the real content, with the finger driven by hand through the
// pointer feed: a straight throw into the bin wins the first level; three throws short of it
// lose.

#include <gtest/gtest.h>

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
    // The throw that drops into the opening, worked out as the bot does, with no error.
    auto& planner = world->CreateObject("Planner").AddComponent<game::PaperTossBot>();
    planner.SetEnabled(false);
    planner.game = round;
    const Vec3 h = launcher->initialPosition();
    const Vec3 o = round->opening->transform().position();
    const float multiplier = world->FindFirstObjectByType<game::ShootObject>()->velocityMultiplier;
    Vec2 velocity, release{h.x, h.y};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(planner.PlanLaunch(release, {o.x, o.y}, velocity));
        release = Vec2{h.x, h.y} - velocity / multiplier;
    }
    Throw(velocity / multiplier);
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
        if (i < 2) {
            ASSERT_TRUE(StepUntil(
                [&] {
                    const Vec3 d = launcher->transform().position() - launcher->initialPosition();
                    return d.Magnitude() < 0.01f;
                },
                5));
        }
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

TEST_F(PaperToss, HigherLevelsMoveTheBinOutAndStrengthenTheFan) {
    EXPECT_LT(round->BinXForLevel(0), round->BinXForLevel(3));
    EXPECT_LT(round->FanForceForLevel(0), round->FanForceForLevel(3));
    EXPECT_FLOAT_EQ(round->BinXForLevel(100), round->binMaxX);
    EXPECT_FLOAT_EQ(round->FanForceForLevel(100), round->fanMaxForce);
    EXPECT_FLOAT_EQ(round->fan->forceMagnitude, round->FanForceForLevel(0));
}

}  // namespace
}  // namespace breakroom::app
