// The dodgeball match from the content folder: the scene's own wiring around the match. Balls
// come back to their thrower's hand, a fallen competitor gets up again, the level's dodge
// chance reaches the enemy, and the end of the match reports its result to the game loop,
// pays, and moves on to the next minigame.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameWorld.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimpleMinigame.h"
#include "game/minigames/dodgeball/AimSpots.h"
#include "game/minigames/dodgeball/ArrowWorldPanel.h"
#include "game/minigames/dodgeball/BallReturn.h"
#include "game/minigames/dodgeball/DodgeBallGameManager.h"
#include "game/minigames/dodgeball/EnemyBrain.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/EnemyThrower.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/dodgeball/Throwable.h"
#include "game/ui/leaderboard/LeaderboardBot.h"
#include "game/ui/overlays/WindowBubbleImages.h"
#include "game/ui/screens/ScreenBot.h"
#include "platform/character/Puppet.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/vscript/GlobalVariables.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using namespace platform;
using engine::Vec3;

// Plays the dodgeball scene frame by frame and checks how its parts act on each other. SetUp makes
// a world with a fixed seed, loads the scene and finds the match, the player, the thrower and the
// player's ball return. A test then calls Start, which waits for the start button and presses it,
// before it throws, drags or deals damage. What follows is awaited with StepUntil, whose limits
// are in seconds of game time at 60 frames a second, so a result that never comes fails the test
// instead of hanging it.
struct DodgeballScene : testing::GameWorldTest {
    game::DodgeBallGameManager* match = nullptr;
    game::PlayerCompetitor* player = nullptr;
    game::PlayerArrowThrower* thrower = nullptr;
    game::BallReturn* playerReturn = nullptr;

    void SetUp() override {
        MakeWorld(5);
        // A failed ASSERT inside MakeWorld returns only from MakeWorld, so without this check
        // SetUp would go on to use a null world.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(world->scenes().LoadSceneNow("Dodgeball"));
        // The scene's objects get one frame to run before the match instance is looked up.
        world->Step(kFrame);
        match = game::DodgeBallGameManager::Instance();
        ASSERT_NE(match, nullptr);
        player = world->FindFirstObjectByType<game::PlayerCompetitor>();
        thrower = world->FindFirstObjectByType<game::PlayerArrowThrower>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(thrower, nullptr);
        // The enemy has a ball return as well, so the player's is picked by the thrower it serves
        // and not by search order.
        for (auto* r : world->FindObjectsByType<game::BallReturn>())
            if (r->thrower.Get() == thrower)
                playerReturn = r;
        ASSERT_NE(playerReturn, nullptr);
    }
    void Start() {
        engine::SceneObject* canvas = world->FindObject("Canvas");
        // A missing canvas or object falls through as null, so any broken link in the path ends in
        // the one assertion below.
        engine::SceneObject* startObject = canvas ? canvas->Find("Home/Start") : nullptr;
        auto* start = startObject ? startObject->GetComponent<ui::Button>() : nullptr;
        ASSERT_NE(start, nullptr);
        // The button cannot be pressed straight after loading; pressing it before it is
        // interactable would not start the match.
        ASSERT_TRUE(StepUntil([&] { return start->interactable; }, 5)) << "the show ends";
        ASSERT_TRUE(start->Press());
        world->Step(kFrame);
    }
    game::EnemyCompetitor& Enemy() { return *match->Enemy(); }
    // Throws the player's ball straight at the enemy's chest on a flat, fast line.
    void ThrowAtEnemy() {
        const Vec3 from = thrower->ThrowableTransform()->position();
        // The target is 1.1 above the enemy's own position, because aiming at the position itself
        // would send the ball too low.
        const Vec3 to = Enemy().transform().position() + Vec3{0, 1.1f, 0};
        thrower->ThrowNormalized(to - from, 1.0f);
    }
};

// Returns null when no ball return serves the given thrower, so callers check the result before
// using it.
game::BallReturn* ReturnOf(game::ThrowerBase* t, engine::World& world) {
    for (auto* r : world.FindObjectsByType<game::BallReturn>())
        if (r->thrower.Get() == t)
            return r;
    return nullptr;
}

TEST_F(DodgeballScene, AThrownBallComesBackToItsThrowersHand) {
    Start();
    game::Throwable* ball = thrower->GetThrowable();
    ASSERT_NE(ball, nullptr);
    thrower->ThrowNormalized({0.6f, 0.3f, 1}, 0.5f);
    world->Step(kFrame);
    // One frame after the throw the ball must be in flight and moved by physics, which is why its
    // body is no longer kinematic.
    EXPECT_EQ(playerReturn->state(), game::BallReturn::State::Flying);
    EXPECT_FALSE(ball->Body->isKinematic);
    ASSERT_TRUE(StepUntil([&] { return playerReturn->IsHeld(); }, 5));
    // One more frame runs after the ball counts as held, and only then are its body and its place
    // in the hand compared.
    world->Step(kFrame);
    EXPECT_TRUE(ball->Body->isKinematic);
    EXPECT_EQ(thrower->GetThrowable(), ball) << "the thrower still holds it";
    const Vec3 hand = playerReturn->hand->transform().position();
    EXPECT_LT((ball->transform().position() - hand).Magnitude(), 1e-3f);

    // The enemy's brain waits for its ball: it has none while the ball flies.
    game::EnemyCompetitor& enemy = Enemy();
    game::BallReturn* enemyReturn = ReturnOf(enemy.thrower.Get(), *world);
    ASSERT_NE(enemyReturn, nullptr);
    // This waits for the enemy's own throw, since the brain's answer can only change once its ball
    // has left the hand.
    ASSERT_TRUE(StepUntil([&] { return !enemyReturn->IsHeld(); }, 10)) << "the enemy throws";
    EXPECT_FALSE(enemy.brain->HasBall());
    ASSERT_TRUE(StepUntil([&] { return enemyReturn->IsHeld(); }, 5));
    EXPECT_TRUE(enemy.brain->HasBall());
}

// While the player holds a drag, the arrow's line shows from the ball along the way the ball
// will go, as long as the power says; on release it goes. Before any drag it is hidden.
TEST_F(DodgeballScene, TheAimLineShowsWhileTheDragIsHeld) {
    Start();
    game::ArrowWorldPanel* panel = thrower->arrowPanel.Get();
    ASSERT_NE(panel, nullptr);
    render::LineRenderer* line = panel->directionLine.Get();
    ASSERT_NE(line, nullptr) << "the arrow has an aim line";
    EXPECT_FALSE(line->isActiveAndEnabled()) << "hidden before aiming";

    auto& input = world->Service<input::Input>();
    const engine::Vec2 start{540, 600};
    input.InjectFingerDown(0, start);
    // The press gets a frame of its own, so the moves that follow are read as a drag from this
    // point.
    world->Step(kFrame);
    const float fullDrag = thrower->FullPowerDragLength();
    // The finger moves 0.3 sideways for each 1 upwards, so the drag is about 1.04 times the share:
    // some 0.42 of full length at 0.4, and just over full at 1.0, where the power must stop at 1.
    for (float share : {0.4f, 1.0f}) {
        input.InjectFingerMove(0, start + engine::Vec2{0.3f * share * fullDrag, share * fullDrag});
        world->Step(kFrame);
        world->Step(kFrame);
        ASSERT_TRUE(thrower->IsAiming());
        EXPECT_TRUE(line->isActiveAndEnabled()) << share;
        ASSERT_EQ(line->positionCount(), 2);
        // The points are compared with world positions below, which only makes sense while the
        // line is in world space.
        ASSERT_TRUE(line->useWorldSpace);
        const Vec3 from = line->GetPosition(0), to = line->GetPosition(1);
        EXPECT_LT((from - thrower->ThrowableTransform()->position()).Magnitude(), 0.05f)
            << "starts at the ball";
        const Vec3 along = to - from;
        // The line grows with the power: at half power it would be half of lineLength.
        EXPECT_NEAR(along.Magnitude(), panel->lineLength * panel->UnitInterval, 1e-3f) << share;
        // For two unit vectors a dot product above 0.999 allows an angle of about 2.6 degrees
        // between them.
        EXPECT_GT(Vec3::Dot(along.Normalized(), panel->GetForceDirection()), 0.999f)
            << "points where the ball will go";
    }
    // Exactly 1 is expected although the last drag was slightly longer than full, so this also
    // checks the upper limit.
    EXPECT_FLOAT_EQ(panel->UnitInterval, 1.0f);
    input.InjectFingerUp(0, start + engine::Vec2{0.3f * fullDrag, fullDrag});
    world->Step(kFrame);
    EXPECT_FALSE(thrower->IsAiming());
    EXPECT_FALSE(line->isActiveAndEnabled()) << "gone on release";
}

TEST_F(DodgeballScene, AHitCompetitorFallsAndGetsUpAgain) {
    Start();
    ThrowAtEnemy();
    game::EnemyCompetitor& enemy = Enemy();
    // Waiting for the hit points to change, and not for a fixed time, makes the checks below run
    // on the very frame of the hit.
    ASSERT_TRUE(StepUntil([&] { return enemy.HitPoints() == 2; }, 3)) << "the ball hits";
    EXPECT_TRUE(enemy.IsFallen());
    EXPECT_FALSE(enemy.ragdoll->isAlive()) << "the ragdoll goes limp";
    // A bubble with a crossed-out heart pops up over the enemy.
    auto* bubbles = world->FindFirstObjectByType<game::WindowBubbleImages>(true);
    ASSERT_NE(bubbles, nullptr);
    EXPECT_TRUE(bubbles->IsOpen());
    auto* bubble = world->FindFirstObjectByType<game::UI_BubbleElementController>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->IsShowing());
    // The bubble must follow the competitor that was hit, not merely be open.
    EXPECT_EQ(bubble->data().TargetPosition.Get(), &enemy.gameObject());
    EXPECT_TRUE(bubble->data().displayCross);
    ASSERT_TRUE(StepUntil([&] { return !enemy.IsFallen(); }, 5));
    EXPECT_TRUE(enemy.ragdoll->isAlive());
    EXPECT_TRUE(enemy.IsAlive());
}

TEST_F(DodgeballScene, TheLevelsDodgeChanceDecidesWhetherTheEnemyDodgesAThrow) {
    auto& globals = vscript::GlobalVariables::Of(*world);
    // A variable that is missing or not a number reads as -1, which no valid chance equals, so it
    // fails here too.
    EXPECT_FLOAT_EQ(globals.Get("DodgeChance").CastNumber().value_or(-1),
                    match->CurrentLevelData().DodgeEnemyChance.Value());
    Start();
    game::EnemyCompetitor& enemy = Enemy();
    game::BallReturn* enemyReturn = ReturnOf(enemy.thrower.Get(), *world);
    // After its first throw, with the ball back and the cooldown over, the enemy may dodge.
    ASSERT_TRUE(StepUntil([&] { return !enemyReturn->IsHeld(); }, 10));
    // The enemy can dodge only with its ball back and its cooldown over; throwing earlier would
    // show no dodge whatever the chance.
    ASSERT_TRUE(StepUntil([&] { return enemyReturn->IsHeld() && enemy.CanDodge(); }, 5));
    ASSERT_FALSE(enemy.IsAiming());

    auto* spots = world->FindFirstObjectByType<game::AimSpots>();
    ASSERT_NE(spots, nullptr);
    // The spot is kept so that a dodge can be told from staying put by whether it has changed.
    const int spot = spots->CurrentSpot();
    // From here the test overrides the level's own value, which was checked above before the match
    // began.
    globals.Set("DodgeChance", 0.0f);
    thrower->ThrowNormalized({0.8f, 0.2f, 1}, 0.3f);
    world->Step(kFrame);
    world->Step(kFrame);
    EXPECT_FALSE(enemy.IsAiming()) << "no chance, no dodge";
    EXPECT_EQ(spots->CurrentSpot(), spot);

    // The second throw needs the ball back in the player's hand.
    ASSERT_TRUE(StepUntil([&] { return playerReturn->IsHeld(); }, 5));
    // The enemy must not be aiming already, or the aim seen after the throw could not be put down
    // to the dodge.
    ASSERT_FALSE(enemy.IsAiming());
    globals.Set("DodgeChance", 1.0f);
    thrower->ThrowNormalized({0.8f, 0.2f, 1}, 0.3f);
    world->Step(kFrame);
    world->Step(kFrame);
    EXPECT_TRUE(enemy.IsAiming()) << "a sure chance: the enemy rises at once";
    EXPECT_NE(spots->CurrentSpot(), spot) << "somewhere else";
    const Vec3 at = enemy.BallPositionConstraintTransform()->position();
    const Vec3 aim = spots->transform().position();
    // Only x and z are compared; the height of the ball against the aim spot is left open.
    EXPECT_NEAR(at.x, aim.x, 1e-3f);
    EXPECT_NEAR(at.z, aim.z, 1e-3f);
}

TEST_F(DodgeballScene, AKnockOutEndsThePlayThroughTheGameLoopAndMovesOn) {
    // Level and money are noted before play, so the checks at the end measure the change and do
    // not depend on starting values.
    const std::int32_t level = game::LevelsManager::CurrentLevel();
    auto* cash = game::CurrencyController::Instance();
    ASSERT_NE(cash, nullptr);
    const std::int32_t money = cash->CurrentMoney();
    Start();
    EXPECT_FALSE(game::GameManager::GamePlayEnded());
    game::EnemyCompetitor& enemy = Enemy();
    ASSERT_TRUE(StepUntil(
        [&] {
            // The condition runs before every frame, so it throws again as soon as it can. It
            // holds back while the ball is away or the enemy is down, in its grace time or out,
            // when a throw would be wasted.
            if (playerReturn->IsHeld() && !enemy.IsFallen() && !enemy.IsGraced() && enemy.IsAlive())
                ThrowAtEnemy();
            return match->IsGameOver();
        },
        30));
    EXPECT_TRUE(match->HasPlayerWon());
    auto* minigame = world->FindFirstObjectByType<game::SimpleMinigame>();
    ASSERT_NE(minigame, nullptr);
    // No frame is stepped between the game over and these checks, so the report, the raised level,
    // the pay and the end screen must all be in place by then.
    EXPECT_TRUE(minigame->resultReported());
    EXPECT_TRUE(minigame->lastResult());
    EXPECT_TRUE(game::GameManager::GamePlayEnded());
    EXPECT_EQ(game::LevelsManager::CurrentLevel(), level + 1);
    EXPECT_EQ(cash->CurrentMoney(), money + 100);
    EXPECT_TRUE(world->FindObject("Won")->activeSelf());
    // The bots are attached only now, after the end screen has been checked, so they cannot press
    // it away first.
    game::ScreenBot::Attach(*world);       // presses the end screen's Continue
    game::LeaderboardBot::Attach(*world);  // and the leaderboard's, after the climb
    ASSERT_TRUE(StepUntil([&] { return Scene() != "Dodgeball"; }, 20))
        << "the next game (here the menu) follows";
}

TEST_F(DodgeballScene, APlayerKnockOutIsALossAndKeepsTheLevel) {
    const std::int32_t level = game::LevelsManager::CurrentLevel();
    Start();
    // Three hits on the player end it.
    for (int i = 0; i < 3; ++i) {
        // A hit during the fall or the grace time is not counted on, so each one waits until the
        // player is up and open to damage again.
        ASSERT_TRUE(StepUntil([&] { return !player->IsFallen() && !player->IsGraced(); }, 5));
        // Damage is dealt directly, without a ball, so the loss does not depend on the enemy's
        // aim.
        player->TryDealDamage(1);
    }
    // No frame is stepped after the third hit, so the match must have ended by the time
    // TryDealDamage returns.
    EXPECT_TRUE(match->IsGameOver());
    EXPECT_FALSE(match->HasPlayerWon());
    auto* minigame = world->FindFirstObjectByType<game::SimpleMinigame>();
    ASSERT_TRUE(minigame->resultReported());
    EXPECT_FALSE(minigame->lastResult());
    // A loss reports a result just as a win does, but must leave the level where it was.
    EXPECT_EQ(game::LevelsManager::CurrentLevel(), level);
    EXPECT_TRUE(world->FindObject("Lost")->activeSelf());
}

}  // namespace
}  // namespace breakroom::app
