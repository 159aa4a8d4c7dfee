#pragma once
// Registers the localization's kinds content may name (the service, the localized texts, the
// language switcher, the table's records and the scripting actions) with the world's content
// registry and scripting registry.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterLocalizationContentKinds(platform::engine::World& world);

}  // namespace breakroom::game
