#pragma once
// Registers the feedback kinds content may name (the sound managers, the music, the buttons'
// click feedback, the haptics actions, and the object pooler the looping sounds' sources come
// from) with the world's content and scripting registries.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterFeedbackContentKinds(platform::engine::World& world);

}  // namespace breakroom::game
