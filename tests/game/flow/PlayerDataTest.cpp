#include "game/flow/PlayerData.h"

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
        dir = fs::temp_directory_path() /
              ("breakroom-playerdata-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Restart();
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
    }
    // A new world on the same folder, as after a restart of the game.
    void Restart() {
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
    EXPECT_EQ(Read(File()), Read(fs::path(BREAKROOM_GOLDEN_DIR) / "fresh.sv"));
    PlayerData& d = PlayerData::Instance();
    d.soundSetting = false;
    d.unlockedSkinItems = {1, 4, 7};
    ASSERT_TRUE(d.SaveData());
    EXPECT_EQ(Read(File()), Read(fs::path(BREAKROOM_GOLDEN_DIR) / "sound-off-three-skins.sv"));
}

TEST_F(PlayerDataFixture, ClearWithoutAFileSucceedsQuietlyAndStartsFresh) {
    PlayerData::Instance().score = 5;
    LogCapture logs(world->log);
    PlayerData::Clear();
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u) << "nothing to delete is no failure";
    EXPECT_EQ(PlayerData::Instance().score, 0);

    PlayerData::Instance().SaveData();
    PlayerData::Clear();
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PlayerDataFixture, UnreadableFilesAreMovedAsideNotLost) {
    for (std::string garbage : {std::string("not a record"), std::string()}) {
        { std::ofstream(File(), std::ios::binary) << garbage; }
        Restart();
        LogCapture logs(world->log);
        EXPECT_TRUE(PlayerData::Instance().soundSetting);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "moved it to"));
        EXPECT_FALSE(fs::exists(File()));
    }
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        aside += e.path().filename().string().starts_with("gameData.sv.corrupt-");
    EXPECT_EQ(aside, 2);
}

TEST_F(PlayerDataFixture, AKilledSaveLoopLeavesAReadableFile) {
    ASSERT_TRUE(PlayerData::Instance().SaveData());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Restart();
        for (int i = 0;; ++i) {
            PlayerData::Instance().score = i;
            PlayerData::Instance().unlockedSkinItems.assign(static_cast<std::size_t>(i % 50), i);
            PlayerData::Instance().SaveData();
        }
    }
    ::usleep(150 * 1000);
    ::kill(child, SIGKILL);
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
