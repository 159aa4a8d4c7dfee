// Throughput of committed settings writes: each SetInt is its own synced transaction.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using breakroom::platform::engine::Log;
using breakroom::platform::store::SettingsStore;

void BM_SettingsSetInt(benchmark::State& state) {
    std::string folder = fs::temp_directory_path() / "breakroom-bench-store-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        Log log;
        SettingsStore store(folder, log);
        std::int32_t value = 0;
        for (auto _ : state) {
            if (!store.SetInt("Money", value++)) {
                state.SkipWithError("a write failed");
                break;
            }
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
// Wall-clock time: the cost of a committed write is mostly waiting for the disk, not CPU.
BENCHMARK(BM_SettingsSetInt)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
