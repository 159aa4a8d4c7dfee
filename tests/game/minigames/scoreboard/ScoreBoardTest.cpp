// The score board: the ranking table (slots, ties, climbing), the rows' texts and colours,
// adding before the table exists, the refresh routines, the opponents' names and colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/minigames/scoreboard/BaseScoreBoardController.h"
#include "game/minigames/scoreboard/NameController.h"
#include "game/minigames/scoreboard/ScoreBoard.h"
#include "game/minigames/scoreboard/ScoreBoardManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace breakroom::game {
namespace {

using namespace platform;
using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;
using engine::World;

// One step of a 60 Hz loop. Forty of them make about 0.67 seconds, which is what the refresh test
// counts on.
constexpr float kFrame = 1.0f / 60;
constexpr int kPlayer = 0;

// Each test gets its own world and a manager without a table, so a test that needs a ranking must
// call Initialize or Fill first. The manager is created from world, so world has to stay declared
// before it.
struct Board : ::testing::Test {
    World world{engine::WorldDesc{.seed = 11, .consoleLog = false}};
    ScoreBoardManager& manager =
        world.CreateObject("Score Board Manager").AddComponent<ScoreBoardManager>();

    // Ids in table order, best first.
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (const Competitor& c : manager.Competitors())
            ids.push_back(c.competitorId);
        return ids;
    }
    // A table of the player (id 0) and opponents 1..n.
    void Fill(int opponents) {
        // The player takes one slot, hence opponents + 1. A failed ASSERT only leaves this helper,
        // and the calling test goes on with whatever table there is.
        ASSERT_TRUE(manager.Initialize(opponents + 1));
        manager.AddCompetitor(kPlayer, "You", Color::White(), true);
        for (int i = 1; i <= opponents; ++i)
            manager.AddCompetitor(i, "Bot " + std::to_string(i), Color::Red(), false);
    }
    // A board of `rows` rows, each a text over a background image.
    ScoreBoard& MakeBoard(int rows, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateUIObject("Board", parent);
        ScoreBoard& board = o.AddComponent<ScoreBoard>();
        for (int r = 0; r < rows; ++r) {
            SceneObject& row = world.CreateUIObject("Row", &o);
            ScoreText text;
            text.backGroundImage = engine::Ref<ui::Image>(&row.AddComponent<ui::Image>());
            text.scoreTextUIElement =
                engine::Ref<ui::Text>(&world.CreateUIObject("Text", &row).AddComponent<ui::Text>());
            // With a limit of 8, "Bot 1" is drawn whole and "Bartholomew" is drawn as
            // "Bartholo...".
            text.maxCharsForName = 8;
            board._scoreTexts.push_back(text);
        }
        return board;
    }
    // Dereferences the row's text without a check, so it must not be called for a row whose text
    // was reset, and r must be below the number of rows made.
    static std::string RowText(const ScoreBoard& b, int r) {
        return b._scoreTexts[static_cast<std::size_t>(r)].scoreTextUIElement->text;
    }
};

TEST_F(Board, ARowShowsTheNameCutAtItsLimitThenThePoints) {
    struct Case {
        const char* name;
        int max;
        int score;
        const char* text;
    } cases[] = {
        {"Rosalind", 8, 12, "Rosalind - 12 PTS"},    // exactly the limit: whole
        {"Rosalinda", 8, 0, "Rosalind... - 0 PTS"},  // one longer: cut
        {"Bo", 8, -3, "Bo - -3 PTS"},
        {"Zoë Åberg", 3, 7, "Zoë... - 7 PTS"},  // characters, not bytes
        {"", 8, 5, " - 5 PTS"},
    };
    // One string serves all the cases, so FormatRow has to replace its content. If it appended,
    // the second case would already fail.
    std::string out;
    for (const Case& c : cases) {
        Competitor e;
        e.competitorId = 1;
        e.competitorName = c.name;
        e.score = c.score;
        // A name over the limit keeps its first max characters and gains three dots, so
        // "Rosalinda" at 8 becomes "Rosalind...". In UTF-8 "Zoë" takes four bytes, so a cut after
        // three bytes would split the last letter.
        ScoreBoardManager::FormatRow(e, c.max, out);
        EXPECT_EQ(out, c.text) << c.name;
    }
}

TEST_F(Board, ThePlayerStartsOnTopAndWinsTies) {
    Fill(3);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3}));
    manager.Rank(2, 5);
    // With 5 points opponent 2 passes both entries above it, and those two keep their order one
    // place lower.
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1, 3}));
    manager.Rank(kPlayer, 5);
    EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1, 3})) << "the player passes an equal score";
    // Opponent 3 now ties with the player and with opponent 2. Only the front is checked, so its
    // place relative to 2 is left open here.
    manager.Rank(3, 5);
    EXPECT_EQ(Order().front(), kPlayer) << "an opponent must exceed the player";
    manager.Rank(3, 6);
    EXPECT_EQ(Order().front(), 3);
}

TEST_F(Board, AnOpponentMustPassAnotherToClimbButIsLiftedPastEqualsWhenPushedDown) {
    Fill(3);
    manager.Rank(1, 4);  // 1 4, 0 0, 2 0, 3 0
    // Opponent 2 passes the player, who has 0, but stops below opponent 1, who also has 4.
    manager.Rank(2, 4);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0, 3})) << "rising to an equal score stays below";
    manager.Rank(3, 2);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 0}));
    // The player climbs past 3 (2 points): 3 is pushed down, then lifted back above no one
    // with more than it, and the player keeps passing.
    manager.Rank(kPlayer, 3);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0, 3}));
    // Fifty points would top the table if the id were accepted, so an unchanged order shows that
    // no entry was made or altered.
    manager.Rank(99, 50);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0, 3})) << "an unknown id changes nothing";
}

TEST_F(Board, SlotsAreCountedFromEachInitializeAndExtraOpponentsAreDropped) {
    // Has to be in place before the rejected calls, since their errors are counted: one for each
    // bad slot count.
    LogCapture logs(world.log);
    EXPECT_FALSE(manager.Initialize(0));
    EXPECT_FALSE(manager.Initialize(-2));
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
    Fill(2);
    // Fill(2) made three slots and filled them all, so this entry has nowhere to go. The error
    // carries its name, which tells a maintainer who was dropped.
    manager.AddCompetitor(7, "Extra", Color::Red(), false);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Extra"));
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    // The new table has two slots and none of the three old entries. If the slot count ran on from
    // the first table, opponent 1 would be dropped here.
    Fill(1);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1})) << "a second table starts at slot 1 again";
}

TEST_F(Board, AddingBeforeTheTableWaitsOneFrameThenFails) {
    LogCapture logs(world.log);
    manager.AddCompetitor(kPlayer, "You", Color::White(), true);
    manager.Initialize(2);  // in time: the entry is added on the next frame
    // The table exists by now, so the bot goes in while the player's entry is still waiting. The
    // player comes first all the same once the frame has run.
    manager.AddCompetitor(1, "Bot", Color::Red(), false);
    world.Step(kFrame);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1}));

    ScoreBoardManager& late =
        world.CreateObject("Other Scene Manager").AddComponent<ScoreBoardManager>();
    world.Step(kFrame);
    EXPECT_EQ(ScoreBoardManager::Instance(), &manager) << "a second manager removes itself";
    (void)late;

    // A world of its own lets the failing case start with no table and an empty log. m is read
    // after two steps, so it relies on the first world's manager not causing its removal.
    World other{engine::WorldDesc{.consoleLog = false}};
    LogCapture otherLogs(other.log);
    auto& m = other.CreateObject("M").AddComponent<ScoreBoardManager>();
    m.AddCompetitor(kPlayer, "You", Color::White(), true);
    // No Initialize follows, so the entry finds no table when its one-frame wait is over. The
    // second step shows that the error is logged once and not on each frame.
    other.Step(kFrame);
    other.Step(kFrame);
    EXPECT_FALSE(m.IsInitialized());
    // An ASSERT, because reading front() of an empty list on the next line would be undefined.
    ASSERT_EQ(otherLogs.Count(LogLevel::Error), 1u);
    EXPECT_EQ(otherLogs.Lines().front().message, ScoreBoardManager::kNotInitializedError);
    EXPECT_EQ(ScoreBoardManager::kNotInitializedError,
              "The Array \"competitors\" for the scoreboard is null. \nMake sure you initilized "
              "the ScoreBoardManager by calling "
              "ScoreBoardManager.Instance.Initialize(numberOfCompetitors);");
}

TEST_F(Board, DrawsTheLeadersAndSkipsWhatIsMissing) {
    manager._backgroundColorForPlayer = Color::Blue();
    manager._backgroundColorForEnemy = Color::Black();
    ScoreBoard& board = MakeBoard(4);
    // Only the text goes and the background image stays, so the row can still be coloured. The
    // check for blue on row 1 depends on this.
    board._scoreTexts[1].scoreTextUIElement.Reset();  // a row without its text
    board.UpdateScoreBoard(false);                    // no table yet: nothing drawn
    EXPECT_EQ(RowText(board, 0), "");

    ASSERT_TRUE(manager.Initialize(3));  // a slot stays empty
    manager.AddCompetitor(kPlayer, "You", Color::Green(), true);
    manager.AddCompetitor(1, "Bartholomew", Color::Red(), false);
    // Puts the opponent in row 0 and the player in row 1, so each background colour is checked on
    // a different row.
    manager.Rank(1, 9);
    board.UpdateScoreBoard(false);
    EXPECT_EQ(RowText(board, 0), "Bartholo... - 9 PTS");
    // The text takes the competitor's own colour, while the background depends only on whether the
    // competitor is the player.
    EXPECT_EQ(board._scoreTexts[0].scoreTextUIElement->color, Color::Red());
    EXPECT_EQ(board._scoreTexts[0].backGroundImage->color, Color::Black());
    EXPECT_EQ(board._scoreTexts[1].backGroundImage->color, Color::Blue());
    EXPECT_EQ(RowText(board, 2), "") << "an empty slot is skipped";
    EXPECT_EQ(RowText(board, 3), "") << "a row past the table is skipped";
}

TEST_F(Board, TheInGameBoardRedrawsWhenFullAndAfterRanksWhileShown) {
    ScoreBoard& board = MakeBoard(2);
    // The manager gets both the component it draws with and the object whose active state decides
    // whether it draws. The test itself never calls UpdateScoreBoard.
    manager._inGameSoreBoard = engine::Ref<ScoreBoard>(&board);
    manager._inGameSoreBoardObject = engine::Ref<SceneObject>(&board.gameObject());
    manager.Initialize(2);
    manager.AddCompetitor(kPlayer, "You", Color::White(), true);
    EXPECT_EQ(RowText(board, 0), "") << "not full yet";
    // Fills the second of two slots, and that triggers the first drawing.
    manager.AddCompetitor(1, "Bot", Color::Red(), false);
    EXPECT_EQ(RowText(board, 1), "Bot - 0 PTS");
    manager.Rank(1, 2);
    EXPECT_EQ(RowText(board, 0), "Bot - 2 PTS");
    board.gameObject().SetActive(false);
    // The player now leads with 3 points, so a redraw would have changed row 0. The old text
    // proves that none took place.
    manager.Rank(kPlayer, 3);
    EXPECT_EQ(RowText(board, 0), "Bot - 2 PTS") << "a hidden board is not redrawn";
}

TEST_F(Board, OneRefreshPerBoardWhileEnabledAndTheFightGoesOn) {
    Fill(1);
    ScoreBoard& board = MakeBoard(2);
    board._updateWhenEnabled = true;
    board._updateFrecuency = 0;  // still waits a frame between draws
    // The component was already enabled when the flag was set, so it is switched off and on to
    // pass through enabling with the flag in force.
    board.SetEnabled(false);
    board.SetEnabled(true);
    // Started for the same rows as the board's own refresh, so it takes that one's place and the
    // count stays at 1.
    manager.UpdateScoresWhileThereIsFight(board._scoreTexts, 0.5f);  // replaces the first
    EXPECT_EQ(manager.RoutineCount(), 1u);
    // This board is not registered as the in-game board, so Rank does not draw it. Forty frames
    // outlast the 0.5 second interval, and the text can only come from the refresh.
    manager.Rank(1, 4);
    world.StepFrames(40, kFrame);
    EXPECT_EQ(RowText(board, 0), "Bot 1 - 4 PTS");

    board.SetEnabled(false);
    EXPECT_EQ(manager.RoutineCount(), 0u) << "a disabled board is no longer refreshed";
    board.SetEnabled(true);
    // Fill(1) entered two competitors, so this leaves one, and the refresh stops by itself
    // although the board is still enabled.
    manager.OneLessCompetitor();
    world.Step(kFrame);
    world.StepFrames(40, kFrame);
    EXPECT_EQ(manager.RoutineCount(), 0u) << "the refresh ends with one competitor left";
    board.SetEnabled(true);
    world.Destroy(board.gameObject());
    world.StepFrames(2, kFrame);
    EXPECT_EQ(manager.RoutineCount(), 0u);
}

// ---- names ----

struct Names : ::testing::Test {
    World world{engine::WorldDesc{.seed = 3, .consoleLog = false}};
    NameController& names = world.CreateObject("Names").AddComponent<NameController>();
};

TEST_F(Names, EachOpponentDrawsFromItsOwnSlice) {
    names.enemyNamesTextAsset = "Ann;Ben;Cy;Dee;Eve;Fay;Gus";
    names.LoadNames();
    ASSERT_EQ(names.enemyNames.size(), 7u);
    // The picks are random, so one round could pass by luck. Twenty rounds make a slice that is
    // too wide likely to show.
    for (int round = 0; round < 20; ++round) {
        // 7 names over 3 opponents: slices of 2 ([0,2), [2,4), [4,6)).
        for (int k = 0; k < 3; ++k) {
            const std::string n = names.GetRandomName(k, 3);
            // A name that is not in the list gives index 7, which fails the upper bound for every
            // k. The slices end at 6, so "Gus" is never handed out.
            const auto at = std::find(names.enemyNames.begin(), names.enemyNames.end(), n) -
                            names.enemyNames.begin();
            EXPECT_GE(at, 2 * k);
            EXPECT_LT(at, 2 * k + 2);
        }
    }
    EXPECT_EQ(names.GetRandomName(0, 0), "");
    EXPECT_EQ(names.GetRandomName(3, 3), "") << "past the last opponent";
    EXPECT_EQ(names.GetRandomName(-1, 3), "");
    // Seven names over nine opponents leave a whole-number slice of 0, which would hold no name to
    // draw. The first name is used instead.
    EXPECT_EQ(names.GetRandomName(5, 9), "Ann") << "more opponents than names: all share the first";
    names.enemyNamesTextAsset.clear();
    names.enemyNames.clear();
    EXPECT_EQ(names.GetRandomName(0, 2), "") << "no names at all";
}

TEST_F(Names, ColoursComeFromTheListOrTheDefault) {
    EXPECT_EQ(names.GetRandomColor(), NameController::kDefaultColor);
    names.nameColors = {Color::Red(), Color::Blue()};
    for (int i = 0; i < 10; ++i) {
        const Color c = names.GetRandomColor();
        EXPECT_TRUE(c == Color::Red() || c == Color::Blue());
    }
}

TEST_F(Names, TheControllerEntersThePlayerAndNamedOpponents) {
    auto& manager = world.CreateObject("Manager").AddComponent<ScoreBoardManager>();
    names.enemyNamesTextAsset = "Ann;Ben;Cy;Dee";
    names.LoadNames();
    names.nameColors = {Color::Red()};
    auto& controller = world.CreateObject("Game").AddComponent<BaseScoreBoardController>();
    controller.playerName = "You";
    // The test never calls Initialize, so the controller has to set up the table before it enters
    // the player.
    controller.AddPlayerToScoreBoard(kPlayer, 3);
    // Ids need not start at 1 or follow each other; the table keeps them as given.
    controller.AddEnemies({4, 9});
    ASSERT_EQ(manager.Competitors().size(), 3u);
    EXPECT_EQ(manager.Competitors()[0].competitorName, "You");
    EXPECT_TRUE(manager.Competitors()[0].isThePlayer);
    EXPECT_EQ(manager.Competitors()[1].competitorId, 4);
    EXPECT_EQ(manager.Competitors()[2].competitorId, 9);
    // Holds for any random draw, because the opponents' slices do not overlap.
    EXPECT_NE(manager.Competitors()[1].competitorName, manager.Competitors()[2].competitorName);
    EXPECT_EQ(manager.Competitors()[2].nameColor, Color::Red());
}

}  // namespace
}  // namespace breakroom::game
