#pragma once
// The interface's content kinds: windows, the window manager and ActionWindow, the popup and
// its element records, the state manager and its state assets, fonts and the sprite atlas.

#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"

namespace breakroom::game {

class WindowBase;
class WindowBaseAnimated;

// The window bases' fields and operations, for window kinds elsewhere (b.Base<WindowBase>()).
void Describe(platform::content::TypeBuilder<WindowBase>& b);
void Describe(platform::content::TypeBuilder<WindowBaseAnimated>& b);

void RegisterUiContentKinds(platform::engine::World& world);

}  // namespace breakroom::game
