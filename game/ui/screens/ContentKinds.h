#pragma once
// The screens' kinds as content names them: WindowMainGameplay, WindowEndGameplay, WindowHome,
// SimpleHomeWindow, and the screen bot's ScreenBotButton mark.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterScreensContentKinds(platform::engine::World& world);

}  // namespace breakroom::game
