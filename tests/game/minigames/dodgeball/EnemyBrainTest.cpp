// The enemy's brain: when it rises, how long it holds, how hard and where it throws.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/minigames/dodgeball/LevelData.h"
#include "platform/effects/HighlightEffect.h"
#include "platform/engine/Math.h"
#include "tests/game/minigames/dodgeball/DodgeballFixture.h"

namespace breakroom::game::testing {
namespace {

using engine::kEpsilon;

class EnemyBrainTest : public ::testing::Test, protected DodgeballFixture {
protected:
    PlayerSide player = MakePlayer();
    EnemySide enemy = MakeEnemy();
    std::vector<std::int64_t> rises, throws;

    EnemyBrainTest() {
        enemy.brain->onHeldTimerStart.Add([this] { rises.push_back(Frame()); });
        enemy.brain->onThrown.Add([this] { throws.push_back(Frame()); });
    }
    // Frames counted from the brain's first frame (1).
    std::int64_t Frame() const { return world.time.frameCount() - _start; }
    // Applies a level with exact ranges and wakes the brain, as the match's start event does.
    void Begin(float countdown, float hold, bool grabImmediately = false) {
        LevelData row;
        row.MinimumTimeForTeleport = countdown;
        row.MaximumTimeForTeleport = countdown;
        row.MinimumTimeHeld = hold;
        row.MaximumTimeHeld = hold;
        row.GrabImmediately = grabImmediately;
        enemy.competitor->OverrideBrainAndThrowerValues(row);
        _start = world.time.frameCount();
        enemy.competitor->SetBrainActive(true);
    }
    float LaunchSpeed() const { return enemy.ballBody->velocity().Magnitude(); }

private:
    std::int64_t _start = 0;
};

TEST_F(EnemyBrainTest, GrabImmediatelyRisesOnTheBrainsFirstFrame) {
    Frames(5);
    Begin(1.0f, 0.5f, /*grabImmediately=*/true);
    EXPECT_EQ(enemy.brain->ThrowCountdown(), kEpsilon);
    Frames(1);
    EXPECT_EQ(rises, (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(enemy.brain->IsHolding());
    EXPECT_TRUE(enemy.ball->GetComponent<platform::effects::HighlightEffect>()->highlighted)
        << "the held ball lights up while the enemy aims";
    EXPECT_TRUE(enemy.competitor->IsAiming());
}

// With both ends of each range equal the timing is exact. The hold already counts down in the
// frame the enemy rose, so with frames of 0.25 s a 0.5 s hold throws one frame after the rise.
TEST_F(EnemyBrainTest, EqualRangeEndsGiveExactTimings) {
    struct Case {
        float countdown, hold;
        std::vector<std::int64_t> rises, throws;
    };
    const Case cases[] = {
        {1.0f, 0.5f, {4, 9}, {5, 10}},
        {0.75f, 0.25f, {3, 6, 9}, {3, 6, 9}},  // a hold of one frame throws as it rises
        {0.5f, 0.75f, {2, 6, 10}, {4, 8}},
    };
    for (const Case& c : cases) {
        DodgeballFixture f;
        f.MakePlayer();
        EnemySide e = f.MakeEnemy();
        f.Frames(1);
        std::int64_t start = f.world.time.frameCount();
        std::vector<std::int64_t> rises, throws;
        e.brain->onHeldTimerStart.Add([&] { rises.push_back(f.world.time.frameCount() - start); });
        e.brain->onThrown.Add([&] { throws.push_back(f.world.time.frameCount() - start); });
        LevelData row;
        row.MinimumTimeForTeleport = row.MaximumTimeForTeleport = c.countdown;
        row.MinimumTimeHeld = row.MaximumTimeHeld = c.hold;
        row.GrabImmediately = false;
        e.competitor->OverrideBrainAndThrowerValues(row);
        EXPECT_EQ(e.brain->ThrowCountdown(), c.countdown);
        e.competitor->SetBrainActive(true);
        f.Frames(10, 0.25f);
        EXPECT_EQ(rises, c.rises) << "countdown " << c.countdown << " hold " << c.hold;
        EXPECT_EQ(throws, c.throws) << "countdown " << c.countdown << " hold " << c.hold;
    }
}

TEST_F(EnemyBrainTest, ACountdownNeverWrittenNeverFires) {
    enemy.competitor->SetBrainActive(true);
    Frames(200);
    EXPECT_TRUE(rises.empty());
    EXPECT_TRUE(throws.empty());
    EXPECT_EQ(enemy.brain->ThrowCountdown(), 0.0f);
}

TEST_F(EnemyBrainTest, WithoutTheBallBothCountdownsFreeze) {
    Begin(0.1f, 0.4f);
    Frames(6);  // risen at 0.1 s, holding
    ASSERT_TRUE(enemy.brain->IsHolding());
    const float held = enemy.brain->HeldCountdown();
    enemy.brain->SetHasBall(false);
    Frames(50);
    EXPECT_EQ(enemy.brain->HeldCountdown(), held);
    EXPECT_TRUE(throws.empty());
    enemy.brain->SetHasBall(true);
    for (int i = 0; i < 30 && throws.empty(); ++i)
        Frames(1);
    ASSERT_EQ(throws.size(), 1u);
    enemy.brain->SetHasBall(false);
    Frames(20);
    EXPECT_EQ(enemy.brain->ThrowCountdown(), 0.1f) << "the countdown to rising again waits too";
    EXPECT_EQ(rises.size(), 1u);
}

TEST_F(EnemyBrainTest, ABrainOnAnInactiveObjectDoesNotRun) {
    Begin(0.1f, 0.1f);
    enemy.competitor->SetBrainActive(false);
    Frames(30);
    EXPECT_TRUE(rises.empty());
    EXPECT_EQ(enemy.brain->ThrowCountdown(), 0.1f);
}

TEST_F(EnemyBrainTest, AHitDuringTheHoldRedrawsTheWholeHold) {
    Begin(0.02f, 0.4f);
    Frames(5);
    ASSERT_TRUE(enemy.brain->IsHolding());
    EXPECT_LT(enemy.brain->HeldCountdown(), 0.4f);
    enemy.competitor->ResetHeldTimer();  // the match does this when the player is hit
    EXPECT_EQ(enemy.brain->HeldCountdown(), 0.4f);
}

TEST_F(EnemyBrainTest, AHoldWithNothingLeftStallsUntilANewHoldValue) {
    Begin(0.02f, 0.0f);
    Frames(30);
    EXPECT_EQ(rises.size(), 1u);
    EXPECT_TRUE(enemy.brain->IsHolding());
    EXPECT_TRUE(throws.empty());
    enemy.brain->heldTimeBeforeFireRange = {0.1f, 0.1f};
    enemy.competitor->ResetHeldTimer();
    Frames(6);
    EXPECT_EQ(throws.size(), 1u);
}

// The distance from the ball to the player over enemyMaxThrowForce (10 m), clamped to
// 0.2..1, times the thrower's maxThrowForce (10 m/s); the launch is level and at the player.
TEST_F(EnemyBrainTest, DistanceModePowerIsClampedToAFifthAndOne) {
    struct Case {
        float playerZ;
        float speed;
    };
    // The enemy's ball sits at z = 7.4.
    for (const Case c : {Case{6.9f, 2.0f}, Case{2.4f, 5.0f}, Case{-20.0f, 10.0f}}) {
        DodgeballFixture f;
        f.MakePlayer({0, 0, c.playerZ});
        EnemySide e = f.MakeEnemy();
        e.competitor->OverrideBrainAndThrowerValues([] {
            LevelData row;
            row.MinimumTimeHeld = row.MaximumTimeHeld = 0.02f;
            return row;
        }());
        e.competitor->SetBrainActive(true);
        f.Frames(2);
        const Vec3 v = e.ballBody->velocity();
        EXPECT_NEAR(v.Magnitude(), c.speed, 1e-3f) << "player at z " << c.playerZ;
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_NEAR(v.x, 0.0f, 1e-4f) << "straight at the player with no spread";
        EXPECT_LT(v.z, 0.0f);
        EXPECT_FALSE(e.ball->GetComponent<platform::effects::HighlightEffect>()->highlighted);
    }
}

TEST_F(EnemyBrainTest, RandomPowerModeDrawsInItsRange) {
    enemy.brain->useWhatMethodTemporaryVar = true;
    enemy.brain->unitInterValRangeForThrows = {0.5f, 0.6f};
    for (int i = 0; i < 10; ++i) {
        enemy.brain->OverrideThrowAndHeldTimerValues({0.02f, 0.02f}, {0.02f, 0.02f});
        enemy.brain->SetThrowTimerToMinValue();
        enemy.competitor->SetBrainActive(true);
        enemy.ballBody->SetKinematic(true);
        Frames(2);
        EXPECT_GE(LaunchSpeed(), 5.0f - 1e-3f);
        EXPECT_LE(LaunchSpeed(), 6.0f + 1e-3f);
    }
}

TEST_F(EnemyBrainTest, HoldingTurnsTheCharacterAlongTheNegatedLineToThePlayer) {
    player.characterObject->transform().SetPosition({4, 0, 7.4f});  // to the enemy's +x side
    Begin(0.02f, 1.0f);
    Frames(3);
    ASSERT_TRUE(enemy.brain->IsHolding());
    const Vec3 facing = enemy.characterObject->transform().forward();
    EXPECT_NEAR(facing.x, -1, 1e-4f);
    EXPECT_NEAR(facing.z, 0, 1e-4f);
    EXPECT_NEAR(enemy.ball->transform().up().x, -1, 1e-4f) << "the ball's up axis along it too";
}

}  // namespace
}  // namespace breakroom::game::testing
