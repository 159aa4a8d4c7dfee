// The leaderboard ladder: how the list is numbered before and after a climb, where the player's
// rank comes from and goes, the window's showings (a close during the climb, a list with no one
// to pass), and what content may not set.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/dodgeball/LevelsData.h"
#include "game/minigames/dodgeball/PlayerIdentities.h"
#include "game/ui/leaderboard/ContentKinds.h"
#include "game/ui/leaderboard/ReorderableLeaderBoardItem.h"
#include "game/ui/leaderboard/ReorderableLeaderboard.h"
#include "game/ui/leaderboard/WindowLeaderBoard.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using platform::engine::CodeTemplate;
using platform::engine::ObjectTemplate;
using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::World;
using platform::engine::WorldDesc;
using platform::vscript::GlobalVariables;
using platform::vscript::Value;

// Steps are 1/60 s long, so the counts passed to StepFrames read as time: 30 frames are half a
// second, 120 are two seconds.
constexpr float kFrame = 1.0f / 60;

class LeaderboardTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};
    // MakeWindow wires only levels to the list by hand. The names are just placed in the world's
    // resources, and no test hands them to the list.
    LevelsData& levels = world.resources.Emplace<LevelsData>("Levels");
    PlayerIdentities& names = world.resources.Emplace<PlayerIdentities>("Names");
    // These three point into objects the world owns. When a test destroys the window, all three go
    // stale together, but only window is set to null, so it is the one to check before using the
    // others.
    WindowLeaderBoard* window = nullptr;
    ReorderableLeaderboard* list = nullptr;
    SceneObject* content = nullptr;

    // The templates belong to the world's resources and not to the window, so they survive its
    // destruction and MakeWindow can use them a second time.
    ObjectTemplate* rivalRow = nullptr;
    ObjectTemplate* playerRow = nullptr;

    // The templates have to exist before MakeWindow runs, because it copies these two pointers
    // into the list.
    void SetUp() override {
        names.identities = {{"Ana"}, {"Bo"}, {"Cy"}};
        rivalRow = &Row("Rival Row", false);
        playerRow = &Row("Player Row", true);
        MakeWindow();
    }
    // A closed window over a scroll view whose list makes its rows from the two templates.
    void MakeWindow() {
        SceneObject& canvas = world.CreateUIObject("Canvas");
        canvas.AddComponent<platform::ui::Canvas>();
        SceneObject& root = world.CreateUIObject("Leaderboard", &canvas);
        root.AddComponent<platform::ui::CanvasGroup>();
        SceneObject& scroll = world.CreateUIObject("Scroll", &root);
        // The view is 300 high and a row is 100, so three rows fill it and a fourth has to be
        // scrolled to.
        scroll.rectTransform()->SetSizeDelta({600, 300});
        auto& view = scroll.AddComponent<platform::ui::ScrollRect>();
        view.horizontal = false;
        content = &world.CreateUIObject("Content", &scroll);
        content->AddComponent<platform::ui::VerticalLayoutGroup>();
        view.content = content;

        list = &scroll.AddComponent<ReorderableLeaderboard>();
        list->scrollRect = &view;
        list->levelsData = &levels;
        list->otherPlayerSourceObject = rivalRow;
        list->mainPlayerSourceObject = playerRow;
        window = &root.AddComponent<WindowLeaderBoard>();
        window->leaderBoardController = list;
        // Leaving the window closed lets each test set the stored rank and the number of
        // competitors before it opens the window itself.
        window->CloseImmediate();
    }

    // A row: a 600x100 rectangle with its three labels.
    ObjectTemplate& Row(const char* name, bool isYou) {
        // The lambda runs again for every row made from the template, long after this call has
        // returned. It therefore captures by value, and name must point to text that lives as long
        // as the template, as the string literals passed in SetUp do.
        auto& t = world.resources.Add(std::make_unique<CodeTemplate>(
            [name, isYou](World& w, SceneObject* parent) -> SceneObject* {
                SceneObject& row = w.CreateUIObject(name, parent);
                row.rectTransform()->SetSizeDelta({600, 100});
                row.AddComponent<platform::ui::LayoutElement>().preferredHeight = 100;
                auto& item = row.AddComponent<ReorderableLeaderBoardItem>();
                // This flag is what tells the player's row from a rival's, both for the list and
                // in the strings that Rows builds.
                item.isYou = isYou;
                item.currentRankText =
                    &w.CreateUIObject("Rank", &row).AddComponent<platform::ui::Text>();
                item.characterNameText =
                    &w.CreateUIObject("Name", &row).AddComponent<platform::ui::Text>();
                item.trophyCountText =
                    &w.CreateUIObject("Trophies", &row).AddComponent<platform::ui::Text>();
                return &row;
            }));
        t.SetName(name);
        return t;
    }

    // The rank is stored as a float although the rows show it as a whole number. It has to be set
    // before Open, since the rows are numbered from it at that moment.
    void SetRank(float rank) {
        GlobalVariables::Of(world).Set(ReorderableLeaderBoardItem::kRankVariable, Value(rank));
    }
    Value StoredRank() {
        return GlobalVariables::Of(world).Get(ReorderableLeaderBoardItem::kRankVariable);
    }
    // The rows from the top: "#97 Ana 0", the player's marked "you".
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        const auto& t = content->transform();
        // Children are read in sibling order, so a swap shows up here only once the rows have
        // really changed places under the content object, not while they merely move on screen.
        for (int i = 0; i < t.childCount(); ++i) {
            auto* row = t.GetChild(i)->gameObject().GetComponent<ReorderableLeaderBoardItem>();
            // Children without the row component and rows that are switched off are passed over,
            // so the result holds only what a player could see in the list.
            if (!row || !row->gameObject().activeSelf())
                continue;
            // The character's name is left out and "rival" or "you" stands in its place, so the
            // expected strings do not depend on which name a row shows.
            out.push_back(row->currentRankText->text + (row->isYou ? " you " : " rival ") +
                          row->trophyCountText->text);
        }
        return out;
    }
    // Steps until the window reports the climb's end (at most `seconds`).
    bool ClimbToTheEnd(float seconds = 120) {
        // The check comes before the step, so a climb that is already over costs no frame. With
        // the default of 120 seconds the loop gives up after about 7200 steps instead of hanging.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (window->HasLadderClimbConcluded())
                return true;
            world.Step(kFrame);
        }
        // Asked once more, because the last step of the loop may be the one that ended the climb.
        return window->HasLadderClimbConcluded();
    }
};

// The player starts at the bottom with the stored rank and the rivals take the numbers just above:
// rank 100 with three rivals gives 97, 98 and 99. During the climb the numbers stay with the
// places and the rows move through them, so the player ends at 97 and each rival drops by one. The
// new rank is then stored.
TEST_F(LeaderboardTest, RivalsAreNumberedUpToThePlayerWhoPassesThemAll) {
    struct Case {
        int competitors;
        float storedRank;
        std::vector<std::string> before, after;
        float storedAfter;
    } cases[] = {
        {3,
         100,
         {"#97 rival 0", "#98 rival 0", "#99 rival 0", "#100 you 1"},
         {"#97 you 1", "#98 rival 0", "#99 rival 0", "#100 rival 0"},
         97},
        // No room above rank 3 for five rivals: two, and the player ends first, not below it.
        {5,
         3,
         {"#1 rival 0", "#2 rival 0", "#3 you 1"},
         {"#1 you 1", "#2 rival 0", "#3 rival 0"},
         1},
        // Nobody to pass: the climb is over at once.
        {0, 40, {"#40 you 1"}, {"#40 you 1"}, 40},
        {-2, 40, {"#40 you 1"}, {"#40 you 1"}, 40},
    };
    // One window serves all the cases, so each case also depends on the close before it having
    // cleared the rivals.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.competitors << " rivals at rank " << c.storedRank);
        SetRank(c.storedRank);
        window->numberOfCompetitors = c.competitors;
        window->Open();
        // No frame has passed since Open, so the list must be built and numbered within that call.
        EXPECT_EQ(Rows(), c.before);
        ASSERT_TRUE(ClimbToTheEnd());
        EXPECT_EQ(Rows(), c.after);
        EXPECT_EQ(StoredRank(), Value(c.storedAfter));
        EXPECT_FALSE(list->IsClimbing());
        window->Close();
        // Closing gets one frame to finish before the rows are counted. The one row that remains
        // is the player's, which is kept between showings.
        world.Step(kFrame);
        EXPECT_EQ(Rows().size(), 1u) << "closing a concluded window clears the rivals";
    }
}

// A missing variable and a negative one both mean that a rank has to be drawn, from 5000 to 7999
// with both ends included. If 6000 is drawn with four rivals, the top row shows 5996, the player
// shows 6000, and the climb stores 5996.
TEST_F(LeaderboardTest, AFirstShowingDrawsTheRankAndTheClimbStoresItLowered) {
    for (bool absent : {false, true}) {
        // The first pass has stored a rank, so the variable must be removed to get back to a world
        // that has none.
        if (absent)
            GlobalVariables::Of(world).Remove(ReorderableLeaderBoardItem::kRankVariable);
        else
            SetRank(-1);  // negative: no rank yet
        window->numberOfCompetitors = 4;
        window->Open();
        // The drawn rank must already be stored when Open returns, before any climb step. The
        // value is copied to a local so that the pointer taken from it stays good while the later
        // climb overwrites the variable.
        const Value stored = StoredRank();
        const float* drawn = stored.number();
        ASSERT_NE(drawn, nullptr);
        EXPECT_GE(*drawn, 5000);
        EXPECT_LE(*drawn, 7999);
        const int rank = static_cast<int>(*drawn);
        const std::vector<std::string> rows = Rows();
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[0], "#" + std::to_string(rank - 4) + " rival 0");
        EXPECT_EQ(rows[4], "#" + std::to_string(rank) + " you 1");
        ASSERT_TRUE(ClimbToTheEnd());
        EXPECT_EQ(StoredRank(), Value(static_cast<float>(rank - 4)));
        window->Close();
        world.Step(kFrame);
    }
}

// The player shows one trophy more than the level and the rivals show the level itself: level 3
// gives 4 and 3. With level 0 that is 1 and 0, the same figures the other tests expect without
// setting a level.
TEST_F(LeaderboardTest, TrophiesFollowTheDodgeballLevel) {
    struct Case {
        float level;
        std::string player, rival;
    } cases[] = {{0, "1", "0"}, {3, "4", "3"}};
    for (const Case& c : cases) {
        GlobalVariables::Of(world).Set(LevelsData::kLevelVariable, Value(c.level));
        // The climb of the previous case lowered the stored rank from 50 to 48, so it is set again
        // for each case.
        SetRank(50);
        window->numberOfCompetitors = 2;
        window->Open();
        EXPECT_EQ(list->PlayerItem()->trophyCountText->text, c.player);
        for (const auto& rival : list->Rivals())
            EXPECT_EQ(rival->trophyCountText->text, c.rival);
        ASSERT_TRUE(ClimbToTheEnd());
        window->Close();
        world.Step(kFrame);
    }
}

TEST_F(LeaderboardTest, ACloseDuringTheClimbKeepsTheRowsAndTheReopenedWindowClimbsOnce) {
    SetRank(100);
    window->numberOfCompetitors = 3;
    window->Open();
    // The addresses are kept to prove identity: after the window is reopened, the same row objects
    // must still be in the list, in the same order.
    std::vector<ReorderableLeaderBoardItem*> rivals;
    for (const auto& r : list->Rivals())
        rivals.push_back(r.Get());
    world.StepFrames(20, kFrame);  // into the first swap
    ASSERT_TRUE(list->IsClimbing());

    // Closed and opened again, twice, while the rows fly.
    for (int i = 0; i < 2; ++i) {
        window->Close();
        world.StepFrames(3, kFrame);
        window->Open();
        world.StepFrames(9, kFrame);
    }
    // Counted before the test adds its own listener. If each reopening added one, the window would
    // handle the end of the climb several times.
    EXPECT_EQ(list->OnCompleteEvent.Count(), 1u) << "the completion listener is added once";
    // Added after the window's listener, which removes itself while the list runs.
    int completions = 0;
    // The position after the window's listener matters: a loop that skips the next entry when a
    // listener removes itself would leave completions at 0.
    list->OnCompleteEvent.Add([&] { ++completions; });
    ASSERT_EQ(list->Rivals().size(), 3u) << "not rebuilt";
    for (std::size_t i = 0; i < rivals.size(); ++i)
        EXPECT_EQ(list->Rivals()[i].Get(), rivals[i]);

    ASSERT_TRUE(ClimbToTheEnd());
    world.StepFrames(120, kFrame);  // a second climb, if one ran, would go on swapping
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#97 you 1", "#98 rival 0", "#99 rival 0",
                                                "#100 rival 0"}));
    EXPECT_EQ(StoredRank(), Value(97.0f));
    EXPECT_EQ(completions, 1) << "a listener after one that removes itself still runs";
    EXPECT_EQ(list->OnCompleteEvent.Count(), 1u) << "the window's listener removed itself";

    // The next showing starts afresh from the stored rank, with the same player row.
    ReorderableLeaderBoardItem* player = list->PlayerItem();
    window->Close();
    world.Step(kFrame);
    window->Open();
    EXPECT_EQ(list->PlayerItem(), player);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"#94 rival 0", "#95 rival 0", "#96 rival 0", "#97 you 1"}));
}

TEST_F(LeaderboardTest, StartingBeforeConfiguringOrWithNoRivalAboveReportsNothing) {
    platform::engine::LogCapture log(world.log);
    // The window was never opened, so the list has no rows yet. The half second that follows gives
    // a wrongly started climb time to report an end.
    window->StartLadderClimb();
    world.StepFrames(30, kFrame);
    EXPECT_FALSE(window->HasLadderClimbConcluded());
    // The warning is written only in builds where the log keeps debug output, so elsewhere its
    // absence is not a failure.
    if (platform::engine::Log::kWritesDebug) {
        EXPECT_TRUE(log.Contains(platform::engine::LogLevel::Warning,
                                 "call the method Configure Leaderboard Beforehand"));
    }

    // A climb that has passed everyone: asked to climb again, it neither swaps nor completes.
    SetRank(10);
    window->numberOfCompetitors = 2;
    window->Open();
    ASSERT_TRUE(ClimbToTheEnd());
    int completions = 0;
    list->OnCompleteEvent.Add([&] { ++completions; });
    const auto rows = Rows();
    // The list is called directly, past the window. The player is already on top, so neither a
    // swap nor a completion may follow in the next second.
    list->BeginPlayerLadderClimb();
    world.StepFrames(60, kFrame);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Rows(), rows);
}

TEST_F(LeaderboardTest, AStrayPlayerRowInTheListIsNeitherARivalNorAHole) {
    // Content left a second player row in the list: the rivals are the rows that are not the
    // player's, however many of those there are.
    SetRank(100);
    // The stray row stands under the content before Open and comes from the player's template, so
    // its isYou is true. Sizing the rivals by the number of children would leave an empty or wrong
    // entry.
    world.Instantiate(*list->mainPlayerSourceObject,
                      platform::engine::InstantiateParams{.parent = content});
    window->numberOfCompetitors = 3;
    window->Open();
    ASSERT_EQ(list->Rivals().size(), 3u);
    for (const auto& rival : list->Rivals()) {
        // An assert, so that an empty entry stops the test before the next line reads through it.
        ASSERT_NE(rival.Get(), nullptr);
        EXPECT_FALSE(rival->isYou);
    }
    EXPECT_TRUE(ClimbToTheEnd());
}

TEST_F(LeaderboardTest, TheScrollFollowsTheRivalAboveThePlayer) {
    SetRank(100);
    window->numberOfCompetitors = 3;  // 4 rows; the rival above the player is at index 2
    window->Open();
    // PlayerIndex gives the place of the row above the player, not the player's own, which is 3 in
    // this list of four.
    EXPECT_EQ(list->PlayerIndex(), 2);
    EXPECT_FLOAT_EQ(list->GetVerticalOffsetForCurrentIndex(), 0.5f);
}

TEST_F(LeaderboardTest, RowsDestroyedDuringTheClimbTakeTheirMovesAndWaitsWithThem) {
    // Destroyed while the rows fly, and while the climb waits between two swaps: nothing left
    // calls into the destroyed rows or list (the sanitizer builds see any that does).
    struct Case {
        // The condition is polled once per frame. The player's number falls from 100 to 99 with
        // the first of three swaps, which marks the wait before the second. The lambdas capture
        // the fixture and not the list, so after a rebuild they read the new one.
        const char* when;
        std::function<bool()> reached;
    } cases[] = {
        {"during a move", [this] { return list->PlayerItem()->hasStarted; }},
        {"during the wait after a swap",
         [this] { return list->PlayerItem()->numberInLeaderboard == 99; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // The first case destroyed the window, so the second builds another, which also replaces
        // the stale list and content pointers.
        if (!window)
            MakeWindow();
        SetRank(100);
        window->numberOfCompetitors = 3;
        window->Open();
        for (int i = 0; i < 120 && !c.reached(); ++i)
            world.Step(kFrame);
        ASSERT_TRUE(c.reached());
        ASSERT_TRUE(list->IsClimbing());
        // The list and all the rows sit below the window's object, so they go with it. The two
        // seconds that follow are there for pending moves and waits to come due.
        world.Destroy(window->gameObject());
        window = nullptr;
        world.StepFrames(120, kFrame);
        EXPECT_EQ(world.FindFirstObjectByType<ReorderableLeaderBoardItem>(true), nullptr);
    }
}

TEST_F(LeaderboardTest, ASpeedDivisorOfZeroIsRefusedWhenContentLoads) {
    // The kinds must be registered before the library reads the scene, since the rule for the
    // field comes with them.
    RegisterLeaderboardContentKinds(world);
    for (const char* speed : {"0", "-1", "2.5"}) {
        SCOPED_TRACE(speed);
        // The library and report are made anew for every value, so an error from one value cannot
        // be counted against the next.
        platform::content::ContentLibrary library(world);
        platform::content::ContentReport report;
        const std::string text =
            std::string(R"({"name": "Ladder", "objects": [{"name": "List", "components": [
                {"kind": "ReorderableLeaderboard", "fields": {"easeSpeedOverride": )") +
            speed + "}}]}]}";
        const bool accepted =
            library.AddJson(platform::content::FileKind::Scene, "scenes/Ladder.json",
                            platform::content::Json::parse(text), report);
        // Only the positive value may pass; zero and the negative one are both refused.
        EXPECT_EQ(accepted, std::string(speed) == "2.5");
        if (!accepted) {
            ASSERT_FALSE(report.Errors().empty());
            // The error has to name the field, so that whoever edits the content can find it.
            EXPECT_NE(report.Errors()[0].ToString().find("easeSpeedOverride"), std::string::npos)
                << report.Errors()[0].ToString();
        }
    }
}

}  // namespace
}  // namespace breakroom::game
