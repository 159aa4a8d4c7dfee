#pragma once
// What `breakroom play NAME` plays: a scene of the content, or a minigame of the catalogue
// "Mini Games Data" (its scene with its level template). Names are matched ignoring case,
// spaces, '-' and '_', so "dodgeball" names the scene "Dodgeball" and "paper-toss" the
// minigame "Paper Toss".

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"
#include "platform/engine/World.h"

namespace breakroom::app {

struct PlayTarget {
    std::string scene;
    std::string templateName;  // instantiated once the scene has loaded; empty for none
    // The catalogue name of the minigame played there ("Paper Toss"), by which its bot is
    // found; empty for a scene no minigame uses.
    std::string minigame;
};

// The minigame or, failing that, the scene the name stands for; else an error that says so
// and lists the names known.
platform::engine::Result<PlayTarget> FindPlayTarget(platform::engine::World& world,
                                                    std::string_view name);

// Loads the target's scene now, then instantiates its template. False (logged) when either is
// missing.
bool LoadPlayTarget(platform::engine::World& world, const PlayTarget& target);

}  // namespace breakroom::app
