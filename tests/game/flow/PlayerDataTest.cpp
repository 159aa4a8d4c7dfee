/*
 * Runs the player record through real files in a temporary folder. Restart puts a new World on the
 * same folder, so what Instance() gives afterwards comes from disk and not from memory. SaveData
 * hands its write to the SaveWriter service, while SaveDataNow has written the file when it
 * returns; a test that compares the file after SaveData therefore flushes the writer first.
 */
#include "game/flow/PlayerData.h"
#include "platform/serial/SaveWriter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace breakroom::game {
namespace {

using namespace platform::engine;
namespace fs = std::filesystem;

struct PlayerDataFixture : ::testing::Test {
    fs::path dir;
    std::unique_ptr<World> world;

    void SetUp() override {
        // Process id and test name together keep tests that run side by side out of each other's
        // folder.
        dir = fs::temp_directory_path() /
              ("breakroom-playerdata-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that ended before TearDown may have left a folder of the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Restart();
    }
    void TearDown() override {
        // The world goes before the folder, because its end still finishes pending writes there.
        world.reset();
        fs::remove_all(dir);
    }
    // A new world on the same folder, as after a restart of the game.
    void Restart() {
        // Without this reset, make_unique would build the new world while the old one was still
        // alive, with its writes perhaps unfinished.
        world.reset();
        world = std::make_unique<World>(WorldDesc{.consoleLog = false});
        world->EmplaceService<platform::store::Settings>(dir);
    }
    fs::path File() const { return dir / "gameData.sv"; }
    static std::vector<char> Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(PlayerDataFixture, FirstStartIsFreshAndWritesNothingUntilSaved) {
    PlayerData& d = PlayerData::Instance();
    EXPECT_TRUE(d.soundSetting);
    EXPECT_EQ(d.cash, 10.0f);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(PlayerData::FilePath(), File().string());
}

TEST_F(PlayerDataFixture, ToggledSettingSurvivesARestart) {
    PlayerData::Instance().soundSetting = false;
    ASSERT_TRUE(PlayerData::Instance().SaveData());
    Restart();
    EXPECT_FALSE(PlayerData::Instance().soundSetting);
}

TEST_F(PlayerDataFixture, GoldenFilesAreByteExact) {
    // Fresh, and with the sound toggled and three skins unlocked.
    ASSERT_TRUE(PlayerData::Instance().SaveData());
    // SaveData may return before the file is there, so the bytes can be compared only after Flush.
    ASSERT_TRUE(world->Service<platform::serial::SaveWriter>().Flush());  // written off the frame
    EXPECT_EQ(Read(File()), Read(fs::path(BREAKROOM_GOLDEN_DIR) / "fresh.sv"));
    PlayerData& d = PlayerData::Instance();
    d.soundSetting = false;
    d.unlockedSkinItems = {1, 4, 7};
    ASSERT_TRUE(d.SaveDataNow());
    EXPECT_EQ(Read(File()), Read(fs::path(BREAKROOM_GOLDEN_DIR) / "sound-off-three-skins.sv"));
}

TEST_F(PlayerDataFixture, ClearWithoutAFileSucceedsQuietlyAndStartsFresh) {
    // The score is changed in memory alone; Clear must drop the loaded record too, or the 5 would
    // still be there.
    PlayerData::Instance().score = 5;
    LogCapture logs(world->log);
    PlayerData::Clear();
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u) << "nothing to delete is no failure";
    EXPECT_EQ(PlayerData::Instance().score, 0);

    // There is no Flush between save and Clear, so Clear must also cope with a write that is still
    // waiting.
    PlayerData::Instance().SaveData();
    PlayerData::Clear();
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PlayerDataFixture, UnreadableFilesAreMovedAsideNotLost) {
    // The second case is a file of zero length, which counts as unreadable just like wrong
    // content.
    for (std::string garbage : {std::string("not a record"), std::string()}) {
        { std::ofstream(File(), std::ios::binary) << garbage; }
        Restart();
        LogCapture logs(world->log);
        // The first Instance() of the new world loads the file, so the capture has to be in place
        // before it.
        EXPECT_TRUE(PlayerData::Instance().soundSetting);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "moved it to"));
        EXPECT_FALSE(fs::exists(File()));
    }
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        aside += e.path().filename().string().starts_with("gameData.sv.corrupt-");
    // One file for each round: the second must get a name of its own and not replace the first.
    EXPECT_EQ(aside, 2);
}

TEST_F(PlayerDataFixture, ASaveWaitsForNoDiskAndTheNewestOfABurstIsWhatLands) {
    {
        // The capture ends with this world: Restart makes a new one.
        LogCapture logs(world->log);
        for (int i = 1; i <= 50; ++i) {
            PlayerData::Instance().score = i;
            ASSERT_TRUE(PlayerData::Instance().SaveData());
        }
        world->Service<platform::serial::SaveWriter>().Flush();
        EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
    }
    Restart();  // the world's end finishes the writes handed over
    LogCapture logs(world->log);
    EXPECT_EQ(PlayerData::Instance().score, 50);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(PlayerDataFixture, AFailedBackgroundSaveIsLoggedOnTheNextFrame) {
    // The inner folder keeps the outer one from being empty, so a file cannot be renamed over it.
    fs::create_directories(File() / "blocker");  // a folder where the file goes
    ASSERT_TRUE(PlayerData::Instance().SaveData());
    world->Service<platform::serial::SaveWriter>().Flush();
    EXPECT_FALSE(fs::is_regular_file(File()));
    LogCapture logs(world->log);
    // True here means that the save was handed over; the failure of the write itself shows in
    // Flush and in the log.
    ASSERT_TRUE(PlayerData::Instance().SaveData());
    // Flush reports it at once; a plain frame would report it at its input phase.
    EXPECT_FALSE(world->Service<platform::serial::SaveWriter>().Flush());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "save failed: cannot replace"));
}

TEST_F(PlayerDataFixture, AKilledSaveLoopLeavesAReadableFile) {
    // Written at once: the writer's thread would not live on in the forked child.
    ASSERT_TRUE(PlayerData::Instance().SaveDataNow());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child works in a world made after the fork, and its loop has no exit, so it never
        // returns into the test runner.
        Restart();
        for (int i = 0;; ++i) {
            PlayerData::Instance().score = i;
            // The list runs through 0 to 49 entries, for example two entries of 52 at i = 52, so
            // successive saves differ in content.
            PlayerData::Instance().unlockedSkinItems.assign(static_cast<std::size_t>(i % 50), i);
            PlayerData::Instance().SaveData();
        }
    }
    ::usleep(150 * 1000);
    ::kill(child, SIGKILL);
    // Waiting for the child to be gone makes sure that nothing writes to the folder when the
    // parent loads it.
    int status = 0;
    ::waitpid(child, &status, 0);
    Restart();
    LogCapture logs(world->log);
    PlayerData::Instance();
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u)
        << "the file after the kill is an old or a new save, never damaged";
    EXPECT_TRUE(fs::exists(File()));
}

}  // namespace
}  // namespace breakroom::game
