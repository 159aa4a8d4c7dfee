// What `breakroom play NAME` plays, and the bot's headless match through the game world the
// executable makes: a whole match to a reported result, played in a data folder of its own
// unless it is given one.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <string>

#include "app/BotMatch.h"
#include "app/PlayTarget.h"
#include "game/minigames/dodgeball/DodgeBallGameManager.h"
#include "game/minigames/dodgeball/DodgeballBot.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "platform/store/Settings.h"

namespace breakroom::app {
namespace {

namespace fs = std::filesystem;

// Resolves typed names to scenes and levels, then lets a bot play whole matches and checks what
// they report. The match tests share one loop: BotMatch::Create builds a world, Step advances it
// until Finished or the frame cap, and result() is read while the match is still alive.
// FreshFolder gives a path unique to the process and the call; it clears that path but does not
// create it, and the caller removes it at the end. Where a folder is passed in, the world or match
// using it goes first and the folder after it.
fs::path FreshFolder(const char* tag) {
    static std::atomic<int> counter{0};
    fs::path p =
        fs::temp_directory_path() / (std::string("breakroom-") + tag + "-" +
                                     std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(p);
    return p;
}

// A null scene marks a name that must be refused. An empty templateName means the scene is loaded
// alone, with no level brought into it.
struct NameCase {
    const char* name;
    const char* scene;
    const char* templateName;
};

class PlayTargetTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlayTargetTest, NamesAreMatchedIgnoringCaseAndSpacing) {
    const fs::path data = FreshFolder("names");
    CommonOptions common;
    common.dataDir = data.string();
    auto made = MakeGameWorld(common);
    ASSERT_TRUE(made) << made.ErrorMessage();
    GameWorld game = std::move(*made);
    const NameCase& c = GetParam();
    auto target = FindPlayTarget(*game.world, c.name);
    // The message is read only when the lookup failed, so on success this stays empty and is
    // harmless to stream into the assertions below.
    const std::string error = target ? std::string() : target.ErrorMessage();
    if (!c.scene) {
        EXPECT_FALSE(target);
        EXPECT_NE(error.find(std::string("no scene or minigame named '") + c.name + "'"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find("scenes: "), std::string::npos) << error;
        EXPECT_NE(error.find("Dodgeball"), std::string::npos) << "the known names are listed";
        EXPECT_NE(error.find("Paper Toss"), std::string::npos) << error;
    } else {
        ASSERT_TRUE(target) << error;
        EXPECT_EQ(target->scene, c.scene);
        EXPECT_EQ(target->templateName, c.templateName);
        ASSERT_TRUE(LoadPlayTarget(*game.world, *target));
        EXPECT_EQ(game.world->scenes().activeSceneName(), c.scene);
    }
    // The world is shut down and destroyed before its data folder is deleted, so nothing in it can
    // still be using the folder.
    game.world->Shutdown();
    game.world.reset();
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlayTargetTest,
    ::testing::Values(NameCase{"dodgeball", "Dodgeball", ""},
                      NameCase{"DodgeBall", "Dodgeball", ""},
                      // A minigame brings its level with its scene.
                      NameCase{"paper-toss", "PaperToss", "PaperTossLevel"},
                      NameCase{"Staple Stack", "StapleStack", "StapleStackLevel"},
                      NameCase{"menu", "Menu", ""}, NameCase{"dodgebal", nullptr, nullptr},
                      NameCase{"", nullptr, nullptr}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, and the names
        // must be unique and not empty. So "paper-toss" becomes "paper_toss", "dodgebal" becomes
        // "dodgebal_Unknown" and the empty name becomes "Empty".
        std::string n;
        for (const char ch : std::string(info.param.name))
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n.empty() ? std::string("Empty") : n + (info.param.scene ? "" : "_Unknown");
    });

TEST(BotMatchTest, PlaysAWholeMatchToAReportedResultInAFolderOfItsOwn) {
    auto made = BotMatch::Create(CommonOptions{.seed = 3}, "dodgeball", 1.0f);
    ASSERT_TRUE(made) << made.ErrorMessage();
    std::unique_ptr<BotMatch> match = std::move(*made);
    // The path is copied out now because the settings service is gone by the time the folder's
    // removal is checked.
    const fs::path data = match->world().Service<platform::store::Settings>().folder();
    EXPECT_NE(data.filename().string().find("breakroom-bot-"), std::string::npos) << data;
    // The frame cap turns a match that never ends into a failed assertion below instead of a test
    // that hangs.
    while (!match->Finished() && match->result().frames < BotMatch::kDefaultMaxFrames)
        match->Step();
    const BotMatchResult& r = match->result();
    ASSERT_TRUE(match->Finished()) << r.frames << " frames";
    EXPECT_TRUE(r.started);
    EXPECT_GT(r.matchSeconds, 0);
    // The match clock must cover less than all the stepped frames: a run of 600 frames, for
    // example, has to report under 10 seconds.
    EXPECT_LT(r.matchSeconds, r.frames * (1.0f / 60));
    auto* manager = game::DodgeBallGameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(r.playerWon, manager->HasPlayerWon());
    // The reported winner is checked against two separate sources, the manager's verdict and
    // whether the enemy is still alive.
    EXPECT_EQ(r.playerWon, !manager->Enemy()->IsAlive());
    // Whoever won must have at least one hit to their name; the loser may have none.
    EXPECT_GE(r.playerWon ? r.hitsByPlayer : r.hitsByEnemy, 1);
    auto* bot = match->Bot<game::DodgeballBot>();
    ASSERT_NE(bot, nullptr) << "added through the minigame's bot hook";
    EXPECT_EQ(bot->StartTaps(), 1);
    // A throw may miss, so throws can outnumber hits but never the other way round.
    EXPECT_GE(bot->Throws(), r.hitsByPlayer);
    match.reset();
    EXPECT_FALSE(fs::exists(data)) << "the temporary folder goes with the match";
}

TEST(BotMatchTest, AGivenDataFolderKeepsTheLevelAWinRaised) {
    const fs::path data = FreshFolder("bot-data");
    CommonOptions common{.dataDir = data.string(), .seed = 2};
    // Both start at -1, which neither expected level equals, so a match that was not played cannot
    // pass for level 0 or 1.
    std::int32_t levels[2] = {-1, -1};
    bool won = false;
    // Each match is destroyed at the end of its pass, so the second one can learn of the first
    // one's win only through the shared folder.
    for (std::int32_t& level : levels) {
        auto made = BotMatch::Create(common, "Dodgeball", 1.0f);
        ASSERT_TRUE(made) << made.ErrorMessage();
        std::unique_ptr<BotMatch> match = std::move(*made);
        while (!match->Finished() && match->result().frames < BotMatch::kDefaultMaxFrames)
            match->Step();
        ASSERT_TRUE(match->Finished());
        level = match->result().level;
        won = match->result().playerWon;
        // Only a win raises the level, so after a loss a second match would prove nothing; the
        // assertion on won then reports it.
        if (!won)
            break;
    }
    ASSERT_TRUE(won) << "a skill-1 bot wins the first level";
    // The result names the level the match was played on, not the one it led to: the first win
    // still reports 0, and the next match reports 1.
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[1], 1);
    EXPECT_TRUE(fs::exists(data)) << "a given folder stays";
    fs::remove_all(data);
}

TEST(BotMatchTest, ASceneWithoutAMatchIsRefused) {
    // The flag separates two refusals: "menu" is a known scene that has no bot and leaves it
    // false, while "court" names nothing and sets it.
    bool unknown = false;
    auto menu = BotMatch::Create(CommonOptions{}, "menu", 0.5f, &unknown);
    ASSERT_FALSE(menu);
    EXPECT_FALSE(unknown);
    EXPECT_NE(menu.ErrorMessage().find("no bot plays 'Menu' (minigames with a bot: Dodgeball, "
                                       "Paper Toss, Bomb, Staple Stack)"),
              std::string::npos)
        << menu.ErrorMessage();
    EXPECT_FALSE(BotMatch::Create(CommonOptions{}, "court", 0.5f, &unknown));
    EXPECT_TRUE(unknown);
}

// Each minigame with a bot plays to a reported result, and the same seed prints the same line.
class MinigameBotMatch : public ::testing::TestWithParam<const char*> {};

TEST_P(MinigameBotMatch, PlaysToAResultAndTheSameSeedPlaysTheSame) {
    std::string lines[2];
    // Each pass builds a new world with the same seed and skill, so nothing but the seed can make
    // the two runs agree.
    for (std::string& line : lines) {
        auto made = BotMatch::Create(CommonOptions{.seed = 5}, GetParam(), 0.8f);
        ASSERT_TRUE(made) << made.ErrorMessage();
        std::unique_ptr<BotMatch> match = std::move(*made);
        while (!match->Finished() && match->result().frames < BotMatch::kDefaultMaxFrames)
            match->Step();
        ASSERT_TRUE(match->Finished()) << match->Stalled();
        EXPECT_TRUE(match->result().started);
        // The details go into the line as well, so runs that reach the same outcome with different
        // printed figures still fail the comparison.
        line = FormatBotMatchResult("play", match->result(), match->Details(), 5, 0.8f);
    }
    EXPECT_EQ(lines[0], lines[1]);
}

INSTANTIATE_TEST_SUITE_P(Minigames, MinigameBotMatch, ::testing::Values("bomb", "staple stack"));

}  // namespace
}  // namespace breakroom::app
