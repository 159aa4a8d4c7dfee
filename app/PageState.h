#pragma once
// What a web page's script may read of the running game, as one JSON object: the active
// scene, the stored level and cash, the buttons a person could press now with their centres,
// and the dodgeball player's thrower. The browser build hands it to the page
// (breakroom_state), where the browser test reads it to know where to click and drag.
//
//   {"scene":"Menu","level":1,"cash":1000,"buttons":[{"path":"Canvas/Play","x":270,"y":830}],
//    "thrower":null}
//
// Positions are screen pixels from the top-left corner (the page's convention), y down.

#include <string>

#include "platform/engine/World.h"

namespace breakroom::app {

std::string PageState(platform::engine::World& world);

}  // namespace breakroom::app
