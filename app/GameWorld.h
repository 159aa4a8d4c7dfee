#pragma once
// Makes a world ready to play: the stored settings on the persistent-data folder, the game's
// scripting kinds, the content's scenes, templates, assets and sounds. Every host (headless,
// window, screenshot, bots) starts from here, so they all run the same game.

#include <memory>
#include <string>

#include "app/Commands.h"
#include "platform/engine/Result.h"
#include "platform/engine/World.h"

namespace breakroom::app {

struct GameWorld {
    std::unique_ptr<platform::engine::World> world;
    std::string dataDir;
    std::string contentDir;  // empty when no content folder was found
};

// An error when the data folder cannot be used.
platform::engine::Result<GameWorld> MakeGameWorld(const CommonOptions& common);

// The scene a play starts in, and its Play button's path.
inline constexpr const char* kMenuSceneName = "Menu";
inline constexpr const char* kMenuPlayButtonPath = "Canvas/Play";

// Clicks the menu's Play button the way a player does: a press and release at the button's
// centre on screen, through the interface's input. False (logged) when the menu has no
// interactable Play button.
bool ClickMenuPlay(platform::engine::World& world);

}  // namespace breakroom::app
