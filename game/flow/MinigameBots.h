#pragma once
// MinigameBots: the world's list of bots, the one hook through which each minigame makes its
// bot known to the whole-game autoplay (`breakroom play --headless --levels N`) and to a
// window play with `--bot`.
//
//  - A minigame bot is added by name: the catalogue name of the minigame it plays ("Dodgeball",
//    "Paper Toss"). Its AddBot runs once the minigame's scene has loaded and its level template
//    is in place; it adds whatever objects and components the bot needs to the active scene,
//    and they go with that scene.
//  - A screen bot plays the screens around the minigames (a popup's close button, a reward's
//    claim): its AddBot runs in every scene the autoplay enters, the menu included.
//
// Bots play as a person does: they read the screen and press through platform/pointer's
// FeedPointer; their random draws come from the world's Random, so one seed plays the same.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"

namespace breakroom::game {

struct BotSettings {
    float skill = 0.7f;  // 0 plays worst, 1 best
};

class MinigameBots : public platform::engine::WorldService {
public:
    using AddBot = std::function<void(platform::engine::World&, const BotSettings&)>;

    explicit MinigameBots(platform::engine::World&) {}
    static MinigameBots& Of(platform::engine::World& world) {
        return world.Service<MinigameBots>();
    }

    // The bot of the minigame named so in the catalogue (the name is matched exactly); a
    // second registration for one name replaces the first.
    void AddMinigameBot(std::string minigame, AddBot add);
    // Takes the minigame's bot off the list (nothing when it has none).
    void RemoveMinigameBot(std::string_view minigame);
    // A bot for the screens of the loop, added to every scene the autoplay enters.
    void AddScreenBot(std::string name, AddBot add);

    // The minigame's bot, or nullptr when it has none.
    const AddBot* FindMinigameBot(std::string_view minigame) const;
    // The names of the minigames with a bot, in registration order.
    std::vector<std::string> MinigameNames() const;
    // Adds every screen bot to the active scene.
    void AddScreenBots(platform::engine::World& world, const BotSettings& settings) const;

private:
    struct Entry {
        std::string name;
        AddBot add;
    };
    std::vector<Entry> _minigames;
    std::vector<Entry> _screens;
};

}  // namespace breakroom::game
