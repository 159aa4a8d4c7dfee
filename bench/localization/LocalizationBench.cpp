// Cost of a localized text: one tag's text in the current language, and a change of language
// that refreshes every text the menu shows.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "bench/common/AllocCounter.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationTags.h"
#include "game/localization/LocalizedElement.h"
#include "platform/engine/World.h"

namespace {

using namespace breakroom;
using platform::engine::World;

// A table of the catalogue's 128 tags in two languages, looked up in turn through the
// scene's localization service. Reported: allocs_per_lookup (target 0).
void BM_LocalizedLookup(benchmark::State& state) {
    World world{platform::engine::WorldDesc{.consoleLog = false}};
    auto owned = std::make_unique<game::LocalizationData>();
    game::LocalizationRows rows{{"Tags", "English (9)", "Spanish (10)"}};
    for (std::string_view tag : game::LocalizationTags::All)
        rows.push_back(
            {std::string(tag), "text of " + std::string(tag), "texto de " + std::string(tag)});
    if (!owned->UpdateLocalizationDictionary(rows)) {
        state.SkipWithError("the table did not import");
        return;
    }
    world.resources.Add(std::move(owned));
    auto& manager = world.CreateObject("Localization").AddComponent<game::LocalizationManager>();
    manager.LocalizationLanguage(10);
    std::size_t i = 0;
    std::size_t lookups = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        const std::string_view tag = game::LocalizationTags::All[i];
        i = (i + 1) % game::LocalizationTags::All.size();
        benchmark::DoNotOptimize(manager.GetLocalizedEntry(tag).size());
        ++lookups;
    }
    state.counters["allocs_per_lookup"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(lookups);
}
BENCHMARK(BM_LocalizedLookup);

// The game's menu scene from the content folder; each iteration switches to the other
// language, so that every localized text of the menu is set again. Reported: texts (the
// localized texts refreshed per switch).
void BM_LanguageSwitch(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "breakroom-bench-l10n";
    std::filesystem::remove_all(dataDir);
    auto made = app::MakeGameWorld(
        app::CommonOptions{.dataDir = dataDir.string(), .contentDir = BREAKROOM_CONTENT_DIR});
    if (!made) {
        state.SkipWithError(made.ErrorMessage().c_str());
        return;
    }
    World& world = *made->world;
    world.log.SetConsole(false);
    world.scenes().LoadScene(app::kMenuSceneName);
    for (int f = 0; f < 3; ++f)
        world.Step(1.0f / 60);
    auto* manager = game::LocalizationManager::Instance();
    if (!manager) {
        state.SkipWithError("the menu has no LocalizationManager");
        return;
    }
    const auto texts = world.FindObjectsByType<game::LocalizedElement>().size();
    std::int32_t language = manager->LocalizationLanguage();
    for (auto _ : state) {
        language = manager->GetNextLanguage(language);
        manager->LocalizationLanguage(language);
    }
    state.counters["texts"] = static_cast<double>(texts);
    made->world.reset();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_LanguageSwitch);

}  // namespace

BENCHMARK_MAIN();
