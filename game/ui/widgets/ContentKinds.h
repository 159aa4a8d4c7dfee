#pragma once
// The progress widgets' and feedback overlays' content kinds (bars, rings, the timing bar and
// its zones, ActionSetImageFillAmount; messages, check marks, bubbles, markers). Called from
// RegisterUiContentKinds.

#include "platform/engine/World.h"

namespace breakroom::game {

void RegisterUiWidgetKinds(platform::engine::World& world);
void RegisterUiOverlayKinds(platform::engine::World& world);

}  // namespace breakroom::game
