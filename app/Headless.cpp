#include "app/Headless.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/DemoScene.h"
#include "platform/engine/World.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Settings.h"

namespace breakroom::app {

using namespace platform;

int RunHeadless(const CommonOptions& common, const HeadlessRun& run) {
    engine::World world{engine::WorldDesc{.seed = common.seed}};
    auto dataDir = store::DataDirectory::Open(common.dataDir, world.log);
    if (!dataDir) {
        std::fprintf(stderr, "breakroom: no usable persistent-data folder (see the error above)\n");
        return 1;
    }
    world.EmplaceService<store::Settings>(dataDir->Path());

    RegisterDemoScene(world);
    if (!world.scenes().LoadSceneNow(kDemoSceneName))
        return 1;

    for (int i = 0; i < run.frames; ++i)
        world.Step(run.frameTime);

    std::puts(
        fmt::format(
            "{}: frames={} seconds={:.2f} scene={} objects={} components={} seed={} data-dir={}",
            run.label, world.time.frameCount(), world.time.time(), world.scenes().activeSceneName(),
            world.ObjectCount(), world.ComponentCount(), common.seed, dataDir->Path().string())
            .c_str());
    world.Shutdown();
    return 0;
}

void AddHeadlessOptions(CLI::App& app, CommonOptions& common, CommandResult& result) {
    static HeadlessRun run;
    static bool headless = false;
    app.add_flag("--headless", headless, "Run without a window at a fixed 1/60 s frame time");
    app.add_option("--frames", run.frames, "Frames to run headless")->check(CLI::PositiveNumber);
    app.callback([&common, &result] {
        if (headless)
            result.code = RunHeadless(common, run);
    });
}

}  // namespace breakroom::app
