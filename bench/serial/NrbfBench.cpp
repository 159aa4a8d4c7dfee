// Writing and reading the saved player record, by the number of items in its list.

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "platform/serial/NrbfList.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace breakroom::platform::serial {
namespace {

// Builds the record that both benchmarks use. The list holds the ids 0 to items - 1 and the other
// fields are fixed, so two sizes differ only in the list: 4 gives 0, 1, 2, 3, and 0 gives an empty
// list.
ClassObject PlayerRecord(std::size_t items) {
    std::vector<std::int32_t> skins(items);
    std::iota(skins.begin(), skins.end(), 0);
    return {"PlayerData",
            "Breakroom, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
            {Member::Int32("score", 0), Member::Int32("highScore", 0), Member::Single("cash", 10),
             Int32ListMember("unlockedSkinItems", skins), Member::Int32("selectedSkinID", 0),
             Member::Boolean("soundSetting", true), Member::Boolean("adsRemoved", false)}};
}

void BM_SerialWritePlayerData(benchmark::State& state) {
    const ClassObject record = PlayerRecord(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = WriteNrbf(record);
        // The record does not change between iterations, so the size kept from the last write can
        // stand for all of them in the byte total.
        bytes = out->size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SerialWritePlayerData)->Arg(0)->Arg(64)->Arg(4096);

void BM_SerialReadPlayerData(benchmark::State& state) {
    // Written once before the loop, so the timing holds reading alone.
    const std::vector<std::uint8_t> bytes =
        *WriteNrbf(PlayerRecord(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        auto root = ReadNrbf(bytes);
        // Picking the list out by name is timed with the parse; the name must match the one
        // PlayerRecord gives it.
        auto items = GetInt32List(**root, "unlockedSkinItems");
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SerialReadPlayerData)->Arg(0)->Arg(64)->Arg(4096);

}  // namespace
}  // namespace breakroom::platform::serial

BENCHMARK_MAIN();
