// Staple Stack: where a dropped staple lands decides its points, drops wait for the next
// staple, opponents score at the level's rate, the stack keeps its staples, and the board
// decides the round when the countdown ends.

#include <gtest/gtest.h>

#include <memory>

#include "game/flow/GameManager.h"
#include "game/flow/TimerController.h"
#include "game/minigames/scoreboard/NameController.h"
#include "game/minigames/scoreboard/ScoreBoardManager.h"
#include "game/minigames/staplestack/StapleStackGame.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace breakroom::game {
namespace {

using namespace platform;
using engine::SceneObject;
using engine::World;

constexpr float kFrame = 1.0f / 60;

struct Stack : ::testing::Test {
    World world{engine::WorldDesc{.seed = 9, .consoleLog = false}};
    engine::CodeTemplate staple{[](World& w, SceneObject* parent) -> SceneObject* {
        return &w.CreateObject("Staple", parent);
    }};
    SceneObject& stack = world.CreateObject("Stack");
    StapleStackGame* game = nullptr;
    TimerController* timer = nullptr;
    int landedPoints = 0, misses = 0, won = 0, lost = 0;

    Stack() {
        world.CreateObject("Board").AddComponent<ScoreBoardManager>();
        world.CreateObject("Names").AddComponent<NameController>().enemyNamesTextAsset =
            "Ann;Ben;Cy;Dee;Eve;Fay";
        SceneObject& arm = world.CreateObject("Arm");
        arm.transform().SetPosition({0, 2, 0});
        SceneObject& held = world.CreateObject("Held", &arm);
        // One unit below the arm at height 2, so the held staple hangs at height 1, straight above
        // the stack at the origin.
        held.transform().SetLocalPosition({0, -1, 0});
        SceneObject& o = world.CreateObject("Game");
        // Kept inactive so that a test can still change rates, level and round length. Begin
        // activates it, and settings have to be made before that.
        o.SetActive(false);
        timer = &o.AddComponent<TimerController>();
        game = &o.AddComponent<StapleStackGame>();
        game->arm = engine::Ref<SceneObject>(&arm);
        game->heldStaple = engine::Ref<SceneObject>(&held);
        game->stack = engine::Ref<SceneObject>(&stack);
        game->stapleTemplate = engine::Ref<engine::ObjectTemplate>(&staple);
        game->timer = engine::Ref<TimerController>(timer);
        game->swingDegrees = 0;  // the staple hangs still over the arm's pivot
        game->roundSeconds = 30;
        // This is how the end of the countdown reaches the game; without the hook no test would
        // see the round end by time.
        timer->OnTimerEnded.Add([this] { game->EndRound(); });
        game->onLanded.Add([this](std::int32_t p) { landedPoints += p; });
        game->onMissed.Add([this] { ++misses; });
        game->onWon.Add([this] { ++won; });
        game->onLost.Add([this] { ++lost; });
    }
    void Begin() {
        game->gameObject().SetActive(true);
        world.Step(kFrame);
    }
    // Sixty frames are one second, enough for the staple to land and the next one to be ready.
    // With a shorter wait the next Drop could be refused.
    void DropAndWait() {
        game->Drop();
        world.StepFrames(60, kFrame);
    }
};

TEST_F(Stack, WhereTheStapleLandsDecidesItsPoints) {
    struct Case {
        float offset;  // the stack's middle from under the staple
        // Distance counts, not side: up to 0.04 gives 3 points, 0.1 and 0.15 give 1, and from 0.2
        // on the staple misses.
        int points;
    } cases[] = {{0, 3}, {0.04f, 3}, {0.1f, 1}, {-0.15f, 1}, {0.2f, 0}, {-0.6f, 0}};
    // At this rate the opponents hardly score during a test, so they do not disturb what it looks
    // at.
    game->levelOpponentRates = {0.001f};
    Begin();
    // The game's totals run on through all the cases: the score goes 3, 6, 7, 8, 8, 8, and four
    // staples land.
    int score = 0, landed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        stack.transform().SetPosition({c.offset, 0, 0});
        const int missesBefore = misses;
        DropAndWait();
        score += c.points;
        landed += c.points > 0 ? 1 : 0;
        EXPECT_EQ(game->Score(), score);
        EXPECT_EQ(game->Landed(), landed);
        EXPECT_EQ(misses - missesBefore, c.points == 0 ? 1 : 0);
    }
    EXPECT_EQ(landedPoints, score);
}

TEST_F(Stack, ADropWaitsForTheNextStapleAndTheStackKeepsItsStaples) {
    game->levelOpponentRates = {0.001f};
    game->visibleStaples = 4;
    Begin();
    // Counted after Begin, when the staples for the stack have been made. Any later growth would
    // mean that landing creates objects.
    const std::size_t objects = stack.transform().childCount();
    game->Drop();
    // Comes in the same frame, while the first staple is still falling, so it is ignored and not
    // queued.
    game->Drop();
    EXPECT_EQ(game->Drops(), 1) << "one staple falls at a time";
    world.StepFrames(60, kFrame);
    for (int i = 0; i < 9; ++i)
        DropAndWait();
    EXPECT_EQ(game->Landed(), 10);
    EXPECT_EQ(static_cast<std::size_t>(stack.transform().childCount()), objects)
        << "staples are used again, not made";
    int shown = 0;
    // Ten staples have landed, but a child counts only if it is active, and no more than
    // visibleStaples are.
    for (int i = 0; i < stack.transform().childCount(); ++i)
        shown += stack.transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4) << "the top of the stack shows";
}

TEST_F(Stack, OpponentsScoreFasterOnHarderLevelsAndTheBoardDecides) {
    game->firstLevel = 1;
    game->levelOpponentRates = {1, 3};
    game->roundSeconds = 10;
    // The rates cover levels 1 and 2. Level 5 lies past the end of the list, so the last rate, 3,
    // applies.
    LevelsManager::SetCurrentLevel(5);
    Begin();
    EXPECT_FLOAT_EQ(game->OpponentRate(), 3);
    // Eleven seconds against a round of ten, so the countdown has surely run out.
    world.StepFrames(11 * 60, kFrame);
    ASSERT_TRUE(game->IsOver());
    auto* board = ScoreBoardManager::Instance();
    ASSERT_NE(board, nullptr);
    int total = 0;
    for (const Competitor& c : board->Competitors()) {
        if (!c.isThePlayer) {
            EXPECT_GT(c.score, 10) << c.competitorName;
            total += c.score;
        }
    }
    // Three opponents at 3 points a second for 10 seconds make 90. The wide margin allows for
    // scoring that is not exactly even.
    EXPECT_NEAR(total, 3 * 3 * 10, 25) << "about the rate, per opponent, over the round";
    EXPECT_FALSE(game->PlayerWon()) << "no points, last place";
    EXPECT_EQ(game->Place(), 4);
    EXPECT_EQ(lost, 1);
    game->Drop();
    EXPECT_EQ(game->Drops(), 0) << "no drops after the round";
}

TEST_F(Stack, FirstPlaceAtTheEndWins) {
    game->levelOpponentRates = {0.001f};
    game->roundSeconds = 5;
    Begin();
    // The stack is still at the origin, so this lands in the middle for 3 points, far more than
    // the opponents can gather in 5 seconds.
    DropAndWait();
    world.StepFrames(6 * 60, kFrame);
    ASSERT_TRUE(game->IsOver());
    EXPECT_TRUE(game->PlayerWon());
    EXPECT_EQ(game->Place(), 1);
    EXPECT_EQ(won, 1);
    // The timer has already ended the round, so this second call must raise neither onWon nor
    // onLost.
    game->EndRound();
    EXPECT_EQ(won + lost, 1) << "the round ends once";
}

}  // namespace
}  // namespace breakroom::game
