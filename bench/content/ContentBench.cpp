// Loading content: a scene file of N objects read, parsed, checked and built into a world.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/demo/DemoKinds.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/ContentKinds.h"
#include "platform/vscript/ContentKinds.h"

namespace {

using namespace breakroom::platform;
namespace fs = std::filesystem;

// A scene of `count` objects in groups of ten: a group root with a spinner, and children
// that carry labels, followers with a reference to a sibling, and counters whose wired
// events call a sibling's operations, the mix a minigame scene has.
std::string MakeScene(int count) {
    std::string out = R"({"name": "Big", "objects": [)";
    int made = 0;
    // `made` counts roots and children alike, so the scene holds exactly `count` objects, which
    // BM_LoadScene checks. 2000 gives 200 full groups; 12 would give one full group, then a root
    // with a single child.
    for (int g = 0; made < count; ++g) {
        if (g > 0)
            out += ",";
        const std::string group = "Group " + std::to_string(g);
        // Groups stand in rows of 20 along x, with z as the row: group 45 is at x 5, z 2.
        out +=
            R"({"name": ")" + group + R"(", "position": [)" + std::to_string(g % 20) + ", 0, " +
            std::to_string(g / 20) +
            R"(], "rotation": [0, 45, 0], "components": [{"kind": "Spinner", "fields": {"speed": 30}}], "children": [)";
        ++made;
        for (int c = 0; c < 9 && made < count; ++c, ++made) {
            if (c > 0)
                out += ",";
            const std::string name = "Item " + std::to_string(c);
            out += R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(c) +
                   R"(, 0], "components": [)";
            // Items 0, 3 and 6 get a Text, 1, 4 and 7 a Follower, 2, 5 and 8 a Counter. The last
            // two refer to Item 0 of their own group, which is written before them, so the
            // reference has its object even when the last group is cut short. Item names repeat
            // from group to group, so the path must begin with the group's name.
            switch (c % 3) {
                case 0:
                    out +=
                        R"({"kind": "Text", "fields": {"text": "Item", "color": "#FFD23F", "fontSize": 40}})";
                    break;
                case 1:
                    out += R"({"kind": "Follower", "fields": {"target": ")" + group +
                           R"(/Item 0", "offset": [0, 1, 0]}})";
                    break;
                default:
                    // The events need matching components on their objects: SetText goes to Item
                    // 0, which carries the Text, and Stop to the group root, which carries the
                    // Spinner.
                    out +=
                        R"({"kind": "Counter", "fields": {"target": 5, "onReachedTarget": [{"object": ")" +
                        group +
                        R"(/Item 0", "operation": "SetText", "argument": "Done"}, {"object": ")" +
                        group + R"(", "operation": "Stop"}]}})";
                    break;
            }
            out += "]}";
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

// Owns a temporary folder with the scene file in it and deletes both when it goes, so it must
// outlive each read of `path`. The text is kept for its size, which the bytes figure uses.
struct SceneFile {
    explicit SceneFile(int count) {
        // mkdtemp replaces the six X's in place with a unique ending, so it needs a writable
        // string, and the real folder name is read back from it.
        std::string pattern = (fs::temp_directory_path() / "breakroom-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        folder = pattern;
        path = folder / "Big.json";
        text = MakeScene(count);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // anyone opens the file to read it.
        std::ofstream(path) << text;
    }
    ~SceneFile() {
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // destructor. A folder that cannot be removed is left behind.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder, path;
    std::string text;
};

// Makes an empty world that knows the component kinds MakeScene writes. Both benchmarks call it
// before they make the library for that world.
std::unique_ptr<engine::World> MakeWorld() {
    auto world = std::make_unique<engine::World>(engine::WorldDesc{.consoleLog = false});
    breakroom::platform::vscript::RegisterVscriptContentKinds(*world);
    breakroom::app::demo::RegisterDemoKinds(*world);
    breakroom::platform::ui::RegisterUiContentKinds(*world);
    return world;
}

// The whole load of a scene file: read, parse, check, register and build.
void BM_LoadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SceneFile file(count);
    for (auto _ : state) {
        // Each iteration loads into a fresh world, so nothing registered by the last load is
        // reused. Making that world and freeing it are kept out of the figure.
        state.PauseTiming();
        auto world = MakeWorld();
        state.ResumeTiming();
        content::ContentLibrary library(*world);
        content::ContentReport report;
        if (!library.AddFile(content::FileKind::Scene, file.path, "scenes/Big.json", report)) {
            state.SkipWithError(report.Errors().front().ToString().c_str());
            return;
        }
        library.Install();
        // The count guards against a load that succeeds but leaves objects out, which would look
        // fast. It can be exact because the new world holds nothing else.
        if (!world->scenes().LoadSceneNow("Big") ||
            world->ObjectCount() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the scene was not built whole");
            return;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Gives the throughput in bytes of scene text, beside the objects per second above.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.text.size()));
}
BENCHMARK(BM_LoadScene)->Arg(2000)->Unit(benchmark::kMillisecond);

// Building an already checked scene again (a scene change back to it): no reading or checking.
void BM_BuildScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SceneFile file(count);
    // World and library are made once, outside the loop, so the iterations share one checked
    // scene.
    auto world = MakeWorld();
    content::ContentLibrary library(*world);
    content::ContentReport report;
    if (!library.AddFile(content::FileKind::Scene, file.path, "scenes/Big.json", report)) {
        state.SkipWithError(report.Errors().front().ToString().c_str());
        return;
    }
    library.Install();
    // A scene without objects to switch to, so that each timed load of "Big" starts with the
    // previous copy unloaded.
    world->scenes().Register("Empty", {});
    for (auto _ : state) {
        world->scenes().LoadSceneNow("Big");
        state.PauseTiming();
        // Unloaded and stepped as a game would between scenes.
        world->scenes().LoadSceneNow("Empty");
        world->Step(1.0f / 60);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildScene)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
