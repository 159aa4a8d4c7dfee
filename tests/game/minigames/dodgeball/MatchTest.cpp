// The match: the manager's set-up around a spawned enemy, the opening show, the start, hearts
// taken by hits, the first knock-out deciding the result, and the two screens.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/minigames/dodgeball/MatchScene.h"

namespace breakroom::game::testing {
namespace {

// Plays a whole match with the manager, enemy, player and both screens in one scene. SetUp adds a
// complete enemy, builds the scene and steps one frame, so a test begins while the opening show
// still runs. StartMatch then waits out the show and taps the button, which is the order play
// needs. From there the tests hit or kill the competitors directly and read the effect from
// hearts, event counters and the manager's result. The tests without an enemy use the scene alone,
// as their bad catalogue row must go in before the build.
class MatchTest : public ::testing::Test, protected MatchScene {
protected:
    void SetUp() override {
        AddEnemyTemplate("Rival", true);
        Build();
        Frames(1);
    }
    // Readied, shown, started by tapping the start button.
    void StartMatch() {
        // The button takes no taps until the show is over, so pressing it earlier would fail the
        // assertion below.
        WaitOutShow();
        ASSERT_TRUE(startButton->Press());
        Frames(1);
    }
};

TEST_F(MatchTest, FirstFrameReadiesTheEnemyHiddenWithTheLevelsTuning) {
    ASSERT_NE(manager->Enemy(), nullptr);
    EXPECT_EQ(manager->Enemy(), enemy.competitor);
    EXPECT_EQ(DodgeBallGameManager::Instance(), manager);
    EXPECT_FALSE(enemy.root->activeSelf()) << "hidden during the show";
    EXPECT_FALSE(startButton->interactable);
    EXPECT_TRUE(manager->HasEnemyProvided());
    EXPECT_TRUE(swap->IsSwapping());

    const Vec3 at = enemy.root->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.z, 8, 1e-4f);
    // Turning the +Z axis by the rotation gives the facing direction; z near -1 means the enemy
    // looks back down the axis from its place at z = 8.
    const Vec3 forward = enemy.root->transform().rotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(forward.z, -1, 1e-4f) << "faces the way the spawn point does";

    EXPECT_EQ(enemy.thrower->GetThrowable(), enemy.ball);
    // The comparison is with the whole list: the ball ignores its own enemy's root and nothing
    // else.
    EXPECT_EQ(enemy.ball->IgnoreList(), (std::vector<std::uint64_t>{enemy.root->GetInstanceID()}));
    EXPECT_EQ(enemy.brain->throwTimerRange, (Vec2{2, 3}));
    EXPECT_EQ(enemy.brain->heldTimeBeforeFireRange, (Vec2{0.6f, 0.7f}));
    // The first countdown is not drawn from the 2 to 3 range above, so the opening grab does not
    // wait for it.
    EXPECT_EQ(enemy.brain->ThrowCountdown(), engine::kEpsilon) << "grabs immediately";

    EXPECT_GE(group->FindMember(enemy.pin->transform()), 0);
    ASSERT_EQ(enemy.pin->sourceCount(), 1);
    EXPECT_EQ(enemy.pin->sources[0].sourceTransform.Get(), behind);

    auto value = platform::vscript::GlobalVariables::Of(world).Get("dodgeChance").ConvertNumber();
    // Fatal on purpose, as the next check dereferences the optional.
    ASSERT_TRUE(value.has_value());
    EXPECT_FLOAT_EQ(*value, 0.4f);
}

TEST_F(MatchTest, ShowEndsOnTheLastModelThenShowsTheEnemyAndFreesTheButton) {
    WaitOutShow();
    EXPECT_FALSE(show.object->activeSelf()) << "the show hides itself";
    EXPECT_EQ(show.animator->modelTemplate(), &figure) << "(2 - 1) mod 2: the second model";
    EXPECT_TRUE(enemy.root->activeSelf());
    EXPECT_TRUE(startButton->interactable);
    EXPECT_EQ(screen->enemyText->text, "Rex") << "the enemy's name tag reaches the screen";
    EXPECT_FALSE(enemy.brain->gameObject().activeSelf()) << "no play before the start";
    EXPECT_FALSE(player.thrower->IsGameStarted());
}

TEST_F(MatchTest, TappingStartFadesTheHomeScreenAndStartsBothSidesOnce) {
    StartMatch();
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(started.invoker, &home->gameObject());
    // Input is cut off by the first frame after the tap, while the fade itself is checked only 15
    // frames later.
    EXPECT_FALSE(homeGroup->interactable);
    EXPECT_FALSE(homeGroup->blocksRaycasts);
    // The enemy's parents must be active too, so this also fails if the brain is switched on under
    // a hidden root.
    EXPECT_TRUE(enemy.brain->gameObject().activeInHierarchy());
    EXPECT_TRUE(player.thrower->IsGameStarted());
    Frames(15);
    EXPECT_FLOAT_EQ(homeGroup->alpha, 0);
    EXPECT_FLOAT_EQ(screenGroup->alpha, 1);
    EXPECT_TRUE(enemy.brain->IsHolding()) << "grab immediately: up to aim at once";
}

TEST_F(MatchTest, EachHitTakesTheNextHeartFromTheTop) {
    StartMatch();
    std::vector<int> playerHearts, enemyHearts;
    // Each side has three hit points, so two rounds leave one heart and nobody is knocked out.
    for (int hit = 0; hit < 2; ++hit) {
        player.competitor->TryDealDamage(1);
        enemy.competitor->TryDealDamage(1);
        // A heart stays active while it punches; counting before the punch ends would still
        // include the one just lost.
        WaitOutPunch();
        playerHearts.push_back(ActiveHearts(screen->playerLives));
        enemyHearts.push_back(ActiveHearts(screen->enemyLives));
        // Both sides stand up before the next round, because a hit landing straight after another
        // takes no heart.
        player.competitor->OnStandBackUp();
        enemy.competitor->OnStandBackUp();
        WaitOutPunch();
    }
    EXPECT_EQ(playerHearts, (std::vector<int>{2, 1}));
    EXPECT_EQ(enemyHearts, (std::vector<int>{2, 1}));
    EXPECT_FALSE(screen->playerLives[2]->activeSelf());
    EXPECT_FALSE(screen->playerLives[1]->activeSelf());
    EXPECT_TRUE(screen->playerLives[0]->activeSelf());
    EXPECT_FLOAT_EQ(screen->playerLives[0]->transform().localScale().x, 1);
}

TEST_F(MatchTest, HittingThePlayerMakesTheEnemyDrawAFreshHold) {
    StartMatch();
    ASSERT_TRUE(enemy.brain->IsHolding());
    const float full = enemy.brain->HeldCountdown();
    Frames(10);  // 0.2 s: below the least hold of 0.6 s
    const float before = enemy.brain->HeldCountdown();
    ASSERT_LT(before, full) << "the hold runs down";
    player.competitor->TryDealDamage(1);
    // No frame passes between the hit and this read, so the new hold is drawn within the damage
    // call. A hold of at most 0.7 s that has run for 0.2 s has at most 0.5 s left, so a reading of
    // 0.6 or more must be a fresh one.
    EXPECT_GT(enemy.brain->HeldCountdown(), before);
    EXPECT_GE(enemy.brain->HeldCountdown(), 0.6f) << "a whole hold of the level's range";
    EXPECT_LE(enemy.brain->HeldCountdown(), 0.7f);
}

TEST_F(MatchTest, AHitTheCompetitorIsImmuneToRemovesNoHeart) {
    StartMatch();
    player.competitor->TryDealDamage(1);
    player.competitor->TryDealDamage(1);  // still flashing
    WaitOutPunch();
    EXPECT_EQ(ActiveHearts(screen->playerLives), 2);
}

struct KnockOutCase {
    const char* name;
    bool enemyFirst;
};

class MatchKnockOutTest : public MatchTest, public ::testing::WithParamInterface<KnockOutCase> {};

// Both sides knocked out in the same frame: the first processed decides, and every result
// event is raised once.
TEST_P(MatchKnockOutTest, FirstKnockOutDecidesTheResultOnce) {
    StartMatch();
    const bool enemyFirst = GetParam().enemyFirst;
    FrameHook& hook = world.CreateObject("Hook").AddComponent<FrameHook>();
    bool done = false;
    // Both kills run inside one update, so no frame can separate them and only their order differs
    // between the cases.
    hook.onUpdate = [&] {
        // The exchange returns the old value: false on the first update, true on later ones.
        // Without it the second stepped frame would kill both sides again.
        if (std::exchange(done, true))
            return;
        if (enemyFirst) {
            enemy.competitor->Kill();
            player.competitor->Kill();
        } else {
            player.competitor->Kill();
            enemy.competitor->Kill();
        }
    };
    Frames(2);
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_EQ(manager->HasPlayerWon(), enemyFirst);
    EXPECT_EQ(complete.count, 1);
    EXPECT_EQ(complete.invoker, &manager->gameObject());
    EXPECT_EQ(won.count, enemyFirst ? 1 : 0);
    EXPECT_EQ(lost.count, enemyFirst ? 0 : 1);
    EXPECT_EQ(gameWon, enemyFirst ? 1 : 0);
    EXPECT_EQ(gameLost, enemyFirst ? 0 : 1);
    const std::string result = enemyFirst ? "match-won" : "match-lost";
    // The whole log is compared, so an event that is repeated, missing or out of order fails here.
    EXPECT_EQ(events.order, (std::vector<std::string>{"match-start", "match-complete", result}));
}

// The case name becomes the last part of the test's name, so it must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Order, MatchKnockOutTest,
                         ::testing::Values(KnockOutCase{"EnemyFirst", true},
                                           KnockOutCase{"PlayerFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, OverStopsBothSidesAndLaterHitsLeaveTheHearts) {
    StartMatch();
    enemy.competitor->Kill();
    Frames(1);
    EXPECT_FALSE(enemy.brain->gameObject().activeSelf());
    EXPECT_FALSE(enemy.thrower->enabled());
    EXPECT_FALSE(player.thrower->enabled());
    EXPECT_FALSE(player.thrower->gameObject().activeSelf()) << "the aiming arrow goes";

    // Hit points drop from 3 to 2 while all three hearts stay: after the result, the competitor
    // and the screen no longer move together.
    player.competitor->TryDealDamage(1);
    WaitOutPunch();
    EXPECT_EQ(player.competitor->HitPoints(), 2) << "the competitor still takes the hit";
    EXPECT_EQ(ActiveHearts(screen->playerLives), 3);
    player.competitor->OnStandBackUp();
    // Two more hits bring the player from 2 to 0, a real second knock-out that must not overturn
    // the win.
    for (int i = 0; i < 2; ++i) {
        player.competitor->TryDealDamage(1);
        WaitOutPunch();
        player.competitor->OnStandBackUp();
    }
    EXPECT_FALSE(player.competitor->IsAlive());
    EXPECT_TRUE(manager->HasPlayerWon()) << "a second knock-out changes nothing";
    EXPECT_EQ(lost.count, 0);
    EXPECT_EQ(complete.count, 1);
}

TEST_F(MatchTest, DestroyedManagerNoLongerHearsTheStart) {
    ASSERT_EQ(bus.SubscriberCount("match-start"), 2u);  // the manager and the test's log
    world.Destroy(manager->gameObject());
    // The count is read a frame after the destroy, so the unsubscribing need not happen inside the
    // call.
    Frames(1);
    EXPECT_EQ(bus.SubscriberCount("match-start"), 1u);
}

// A catalogue row whose template has no competitor, or names no template: the match is not
// readied, but the show still runs and hides itself.
class NoEnemyTest : public ::testing::Test,
                    protected MatchScene,
                    public ::testing::WithParamInterface<bool> {};

TEST_P(NoEnemyTest, ShowStillRunsAndTheButtonKeepsItsState) {
    // True adds a template that exists but has no competitor; false adds a row whose name matches
    // no template.
    if (GetParam()) {
        AddEnemyTemplate("Prop", false);
    } else {
        EnemyData ghost;
        ghost.Template.templateName = "Nobody";
        enemies.EnemyDatas.push_back(ghost);
    }
    Build();
    Frames(1);
    EXPECT_EQ(manager->Enemy(), nullptr);
    EXPECT_FALSE(manager->HasEnemyProvided());
    // Readying an enemy is what locks the button, so without one it can be pressed from the first
    // frame.
    EXPECT_TRUE(startButton->interactable);
    WaitOutShow();
    EXPECT_FALSE(show.object->activeSelf());
    EXPECT_TRUE(startButton->Press()) << "starting without an enemy is logged, not a crash";
    Frames(1);
    EXPECT_TRUE(player.thrower->IsGameStarted());
    // The hit is dealt after the start, so three full hearts show that the screen is not tied to
    // the player's damage.
    player.competitor->TryDealDamage(1);
    WaitOutPunch();
    EXPECT_EQ(ActiveHearts(screen->playerLives), 3) << "no listeners were added";
}

INSTANTIATE_TEST_SUITE_P(Missing, NoEnemyTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "NoCompetitor" : "NoTemplate");
                         });

}  // namespace
}  // namespace breakroom::game::testing
