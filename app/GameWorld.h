#pragma once
// Makes a world ready to play: the stored settings on the persistent-data folder, the game's
// scripting kinds, the content's scenes, templates, assets and sounds. Every host (headless,
// window, screenshot, bots) starts from here, so they all run the same game.

#include <memory>
#include <string>

#include "app/Commands.h"
#include "platform/engine/World.h"

namespace breakroom::app {

struct GameWorld {
    std::unique_ptr<platform::engine::World> world;
    std::string dataDir;
    std::string contentDir;  // empty when no content folder was found
};

// Nullptr world with `error` set when the data folder cannot be used.
GameWorld MakeGameWorld(const CommonOptions& common, std::string& error);

}  // namespace breakroom::app
