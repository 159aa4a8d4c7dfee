#pragma once
// Registers the feedback kinds content may name (the sound managers, the music, the buttons'
// click feedback and the haptics actions) with the world's content and scripting registries.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterFeedbackContentKinds(platform::engine::World& world);

}  // namespace breakroom::game
