#include "app/Headless.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/DataFolder.h"
#include "app/DemoScene.h"
#include "app/GameWorld.h"
#include "app/PlayTarget.h"
#include "platform/engine/World.h"

namespace breakroom::app {

using namespace platform;

int RunHeadless(const CommonOptions& common, const HeadlessRun& run) {
    RunDataFolder data(common, "headless");
    std::puts(fmt::format("{}: {}", run.label, data.Notice()).c_str());
    auto made = MakeGameWorld(data.options());
    if (!made) {
        std::fprintf(stderr, "breakroom: %s\n", made.ErrorMessage().c_str());
        return 1;
    }
    GameWorld game = std::move(*made);
    engine::World& world = *game.world;
    // The scene asked for; else, with the game's menu in the content, a real level is played:
    // the menu's first frame, one click on Play, then the rest. Without it, the built-in demo
    // scene runs.
    bool menu = false;
    if (!run.scene.empty()) {
        auto target = FindPlayTarget(world, run.scene);
        if (!target) {
            std::fprintf(stderr, "breakroom: %s\n", target.ErrorMessage().c_str());
            return 2;
        }
        if (!LoadPlayTarget(world, *target))
            return 1;
    } else {
        menu = world.scenes().HasScene(kMenuSceneName);
        if (!world.scenes().LoadSceneNow(menu ? kMenuSceneName : kDemoSceneName))
            return 1;
    }

    for (int i = 0; i < run.frames; ++i) {
        world.Step(run.frameTime);
        if (menu && i == 0)
            ClickMenuPlay(world);
    }

    std::puts(
        fmt::format(
            "{}: frames={} seconds={:.2f} scene={} objects={} components={} seed={} data-dir={}",
            run.label, world.time.frameCount(), world.time.time(), world.scenes().activeSceneName(),
            world.ObjectCount(), world.ComponentCount(), common.seed,
            data.temporary() ? std::string("temporary") : game.dataDir)
            .c_str());
    world.Shutdown();
    return 0;
}

}  // namespace breakroom::app
