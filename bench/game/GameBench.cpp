// Costs of the game's persistent operations: paying cash (a committed settings write each time,
// announced to listeners) and saving and loading the player record.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/economy/CurrencyController.h"
#include "game/flow/PlayerData.h"
#include "platform/store/Settings.h"

namespace {

using namespace breakroom;
using namespace breakroom::platform::engine;
namespace fs = std::filesystem;

// A folder for one benchmark's files, emptied on the way in and removed on the way out. The tag
// keeps the benchmarks of one process apart, and the process id keeps two runs at the same time
// apart.
struct TempFolder {
    fs::path path;
    explicit TempFolder(const char* tag)
        : path(fs::temp_directory_path() /
               (std::string("breakroom-bench-") + tag + "-" + std::to_string(::getpid()))) {
        // A run that was killed may have left a folder under the same process id; its old files
        // must not be read as this run's.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
};

void BM_CurrencyAdd(benchmark::State& state) {
    // Declared before the world, so it is destroyed after it: the settings service is gone before
    // its folder is removed.
    TempFolder dir("cash");
    World world{WorldDesc{.consoleLog = false}};
    world.EmplaceService<platform::store::Settings>(dir.path);
    auto& cash = world.CreateObject("Cash").AddComponent<game::CurrencyController>();
    std::int64_t seen = 0;
    // Ten listeners, so each payment includes ten calls.
    for (int i = 0; i < 10; ++i)
        cash.OnCurrencyChanged.Add([&seen](std::int32_t v) { seen += v; });
    for (auto _ : state)
        cash.Add(1, false);
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations());
}
// Wall time is used because time spent waiting for the disk does not show up as CPU time.
BENCHMARK(BM_CurrencyAdd)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PlayerDataSave(benchmark::State& state) {
    TempFolder dir("save");
    World world{WorldDesc{.consoleLog = false}};
    world.EmplaceService<platform::store::Settings>(dir.path);
    auto& data = game::PlayerData::Instance();
    data.unlockedSkinItems = {1, 4, 7};
    for (auto _ : state) {
        // Changes the record before each save, so no save repeats the one before it.
        ++data.score;
        benchmark::DoNotOptimize(data.SaveData());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerDataSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PlayerDataLoad(benchmark::State& state) {
    TempFolder dir("load");
    World world{WorldDesc{.consoleLog = false}};
    world.EmplaceService<platform::store::Settings>(dir.path);
    // Saves a record first, so the loads have one to read.
    game::PlayerData::Instance().SaveData();
    for (auto _ : state) {
        // Instance is asked for again after each Create, so no reference to an earlier record is
        // held across it.
        game::PlayerData::Create();
        benchmark::DoNotOptimize(game::PlayerData::Instance().soundSetting);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerDataLoad)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
