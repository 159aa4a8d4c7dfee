/*
 * Turns a loosely typed name into something playable and then starts it. FindPlayTarget folds the
 * wanted name and each candidate the same way, searches the minigame catalogue and then the
 * world's scene names, and yields a PlayTarget or an error. LoadPlayTarget takes that target,
 * loads its scene at once and adds the level template when one is named. The lookup loads no
 * scene, so an unknown name is reported before the active scene is replaced.
 */
#include "app/PlayTarget.h"

#include <cctype>
#include <vector>

#include "game/flow/MiniGamesData.h"

namespace breakroom::app {

using namespace platform;

namespace {

// The name as it is compared: lower case, without spaces, '-' and '_'.
std::string Folded(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == ' ' || c == '-' || c == '_')
            continue;
        // std::tolower is undefined for negative values, which a plain char above 127 can be,
        // hence the cast to unsigned char first.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

}  // namespace

engine::Result<PlayTarget> FindPlayTarget(engine::World& world, std::string_view name) {
    const std::string wanted = Folded(name);
    // A minigame first: its scene alone would lack its level.
    std::vector<std::string> minigames;
    auto* catalogue = world.resources.Load<game::MiniGamesData>(game::MiniGamesData::kResourceName);
    if (std::vector<game::Data>* list = catalogue ? catalogue->dataList() : nullptr) {
        for (const game::Data& d : *list) {
            // A name made only of spaces, '-' and '_' folds to an empty string, which must not
            // match an entry whose name folds to nothing as well.
            if (!wanted.empty() && Folded(d.name) == wanted) {
                if (world.scenes().HasScene(d.sceneName))
                    return PlayTarget{d.sceneName, d.templateName, d.name};
                return engine::Error{"the minigame '" + d.name + "' names the scene '" +
                                     d.sceneName +
                                     "', which the content does not hold (missing, or refused: "
                                     "see `breakroom content check`)"};
            }
            minigames.push_back(d.name);
        }
    }
    const std::vector<std::string> scenes = world.scenes().SceneNames();
    for (const std::string& scene : scenes) {
        if (wanted.empty() || Folded(scene) != wanted)
            continue;
        PlayTarget target{scene, {}, {}};
        if (std::vector<game::Data>* list = catalogue ? catalogue->dataList() : nullptr) {
            for (const game::Data& d : *list) {
                // Several minigames may share a scene; the first in catalogue order gives its
                // name. The template stays empty, so only the scene is loaded.
                if (d.sceneName == scene) {
                    target.minigame = d.name;
                    break;
                }
            }
        }
        return target;
    }
    return engine::Error{"no scene or minigame named '" + std::string(name) +
                         "'; scenes: " + Joined(scenes) + "; minigames: " + Joined(minigames)};
}

bool LoadPlayTarget(engine::World& world, const PlayTarget& target) {
    if (!world.scenes().LoadSceneNow(target.scene))
        return false;
    if (target.templateName.empty())
        return true;
    const auto* level = world.resources.Load<engine::ObjectTemplate>(target.templateName);
    if (!level) {
        world.log.Error("The level template '{}' of the scene '{}' is missing", target.templateName,
                        target.scene);
        return false;
    }
    world.Instantiate(*level);
    return true;
}

}  // namespace breakroom::app
