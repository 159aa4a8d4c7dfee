#pragma once
// Makes a world ready to play: the stored settings on the persistent-data folder, the game's
// scripting kinds, the content's scenes, templates, assets and sounds. Every host (headless,
// window, screenshot, bots) starts from here, so they all run the same game.

#include <memory>
#include <optional>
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

// The global variables kept across restarts are stored in the settings under this prefix and
// their name ("Global/CurrentLevel").
inline constexpr const char* kSavedGlobalPrefix = "Global/";

// The scene a play starts in, and its Play button's path.
inline constexpr const char* kMenuSceneName = "Menu";
inline constexpr const char* kMenuPlayButtonPath = "Canvas/Play";

// The centre on screen (pixels) of the menu's Play button, with the interface's layout brought
// up to date; nothing when the active scene has no Play button.
std::optional<platform::engine::Vec2> MenuPlayButtonCentre(platform::engine::World& world);

// Clicks the menu's Play button the way a player does: a press and release at the button's
// centre on screen, through the interface's input. False (logged) when the menu has no
// interactable Play button.
bool ClickMenuPlay(platform::engine::World& world);

// Makes the bot of every minigame that has one known to the world's game::MinigameBots (the
// one list of bots; MakeGameWorld calls it).
void RegisterMinigameBots(platform::engine::World& world);

}  // namespace breakroom::app
