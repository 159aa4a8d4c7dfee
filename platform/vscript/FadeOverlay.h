#pragma once
// FadeOverlay: the full-screen colour of a scene transition. The transition animates its
// opacity; a renderer draws DrawColor() over everything. Whoever starts a transition may tint
// `color` before the overlay shows.

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::vscript {

class FadeOverlay : public engine::Component {
public:
    engine::Color color = engine::Color::Black();
    // 0: transparent, 1: the screen is covered.
    float opacity = 0;

    engine::Color DrawColor() const { return {color.r, color.g, color.b, color.a * opacity}; }
};

}  // namespace breakroom::platform::vscript
