/*
 * Keeps two lists of bots under their names, one for minigames and one for screens, both filled
 * through Put, so each name occurs once per list.
 */
#include "game/flow/MinigameBots.h"

#include <algorithm>

namespace breakroom::game {

namespace {

template <typename Entries, typename Add>
void Put(Entries& entries, std::string name, Add add) {
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
    if (it != entries.end()) {
        // Replaced in place, so the name keeps its position in the registration order.
        it->add = std::move(add);
        return;
    }
    entries.push_back({std::move(name), std::move(add)});
}

}  // namespace

void MinigameBots::AddMinigameBot(std::string minigame, AddBot add) {
    Put(_minigames, std::move(minigame), std::move(add));
}

void MinigameBots::RemoveMinigameBot(std::string_view minigame) {
    std::erase_if(_minigames, [&](const Entry& e) { return e.name == minigame; });
}

void MinigameBots::AddScreenBot(std::string name, AddBot add) {
    Put(_screens, std::move(name), std::move(add));
}

// The pointer leads into the list's own storage: use it before the next AddMinigameBot or
// RemoveMinigameBot, which may move or erase the entry.
const MinigameBots::AddBot* MinigameBots::FindMinigameBot(std::string_view minigame) const {
    for (const Entry& e : _minigames) {
        if (e.name == minigame)
            return &e.add;
    }
    return nullptr;
}

std::vector<std::string> MinigameBots::MinigameNames() const {
    std::vector<std::string> names;
    for (const Entry& e : _minigames)
        names.push_back(e.name);
    return names;
}

void MinigameBots::AddScreenBots(platform::engine::World& world,
                                 const BotSettings& settings) const {
    // An AddBot run here must not register a new screen bot, since growing the list would
    // invalidate this loop.
    for (const Entry& e : _screens)
        e.add(world, settings);
}

}  // namespace breakroom::game
