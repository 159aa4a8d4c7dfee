#pragma once
// A test fixture around the game world the executable makes: the real content, settings in a
// fresh data folder of its own (removed afterwards), and helpers that step frames.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/GameWorld.h"
#include "platform/engine/World.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/pointer/TapBot.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"

namespace breakroom::app::testing {

class GameWorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    std::filesystem::path dataDir;
    GameWorld game;
    platform::engine::World* world = nullptr;

    // Makes the world with the given random seed.
    void MakeWorld(std::uint64_t seed = 1) {
        static std::atomic<int> counter{0};
        dataDir =
            std::filesystem::temp_directory_path() /
            ("breakroom-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir);
        CommonOptions common;
        common.dataDir = dataDir.string();
        common.seed = seed;
        auto made = MakeGameWorld(common);
        ASSERT_TRUE(made) << made.ErrorMessage();
        game = std::move(*made);
        world = game.world.get();
        // The texts are English whatever the machine's language (the first run would take it).
        platform::store::Settings::Of(*world).SetInt("UserLanguage", 9);
        ASSERT_FALSE(game.contentDir.empty());
    }
    void SetUp() override { MakeWorld(); }
    void TearDown() override {
        if (game.world)
            game.world->Shutdown();
        game.world.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Steps frames until `done` holds; false after `maxSeconds` of frames.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 30) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            if (done())
                return true;
            world->Step(kFrame);
        }
        return done();
    }
    std::string Scene() const { return world->scenes().activeSceneName(); }
    // The object at `path` under the scene's Canvas.
    platform::engine::SceneObject* FindOnCanvas(const std::string& path) {
        platform::engine::SceneObject* canvas = world->FindObject("Canvas");
        return canvas ? canvas->Find(path) : nullptr;
    }
    // A player's tap on the button (or other selectable) at `path` under the Canvas: false
    // when no player could press it now.
    bool TapButton(const std::string& path) {
        platform::engine::SceneObject* o = FindOnCanvas(path);
        auto* selectable = o ? o->GetComponent<platform::ui::Selectable>() : nullptr;
        if (!selectable || !platform::pointer::CanPress(*world, *selectable))
            return false;
        platform::pointer::TapCentreOf(*world, *o->rectTransform());
        world->Step(kFrame);
        return true;
    }
    // The same once a player could press it (within `seconds` of frames).
    bool TapButtonWhenPressable(const std::string& path, float seconds = 3) {
        return StepUntil(
                   [&] {
                       platform::engine::SceneObject* o = FindOnCanvas(path);
                       auto* selectable = o ? o->GetComponent<platform::ui::Selectable>() : nullptr;
                       return selectable && platform::pointer::CanPress(*world, *selectable);
                   },
                   seconds) &&
               TapButton(path);
    }
};

}  // namespace breakroom::app::testing
