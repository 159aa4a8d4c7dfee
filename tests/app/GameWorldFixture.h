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
    // A player's tap on the button at `path` under the Canvas once a player could press it
    // (within `seconds` of frames); false when none could.
    bool TapButtonWhenPressable(const std::string& path, float seconds = 3) {
        platform::engine::SceneObject* o = nullptr;
        const bool pressable = StepUntil(
            [&] {
                o = FindOnCanvas(path);
                auto* button = o ? o->GetComponent<platform::ui::Button>() : nullptr;
                return button && platform::pointer::CanPress(*world, *button);
            },
            seconds);
        if (!pressable)
            return false;
        platform::pointer::TapCentreOf(*world, *o->rectTransform());
        world->Step(kFrame);
        return true;
    }
};

}  // namespace breakroom::app::testing
