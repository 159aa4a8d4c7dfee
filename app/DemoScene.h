#pragma once
// A small scene made in code that shows the frame loop working until the game's content
// scenes are wired in: a clock that counts frames and seconds and a spinning object.

#include <string_view>

#include "platform/engine/World.h"

namespace breakroom::app {

inline constexpr std::string_view kDemoSceneName = "Demo";

void RegisterDemoScene(platform::engine::World& world);

}  // namespace breakroom::app
