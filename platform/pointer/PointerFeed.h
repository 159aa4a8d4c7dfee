#pragma once
// PointerFeed: where one press of a mouse button or a finger goes, the same for every source of
// presses. A window host turns its mouse and touch events into PointerEvents; a bot makes its
// own; both hand them to FeedPointer, so a bot's touch lands exactly where a person's does:
//
//   interface    ui::UIInput PointerDown / PointerMove / PointerUp at once (buttons, scroll
//                views), with the pointer's id
//   touch layer  input::Input, applied at the next input phase: pointer 0 is the mouse (its
//                position and primary button, which the touch layer counts as finger 0);
//                every other pointer is the finger with that index
//
// Positions are screen pixels from the lower-left corner, y up.

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::pointer {

enum class PointerPhase : std::uint8_t { Down, Move, Up };

// A mouse button or a finger going down, moving while down, or going up. The mouse is
// pointer 0; fingers are 1 and up.
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    float x = 0;
    float y = 0;
};

// Hands one pointer event to the world's interface and touch layer (see above).
void FeedPointer(engine::World& world, const PointerEvent& e);

// The same for one phase at a screen point.
inline void FeedPointer(engine::World& world, int pointerId, PointerPhase phase,
                        engine::Vec2 screen) {
    FeedPointer(world, PointerEvent{pointerId, phase, screen.x, screen.y});
}

// The screen point at the centre of an interface object's rectangle, with the canvases and
// layouts brought up to date first: where a person presses a button.
engine::Vec2 ScreenCentreOf(engine::World& world, const engine::RectTransform& rect);

// A press and release (a tap) at the centre of an interface object's rectangle.
void TapCentreOf(engine::World& world, const engine::RectTransform& rect, int pointerId = 0);

}  // namespace breakroom::platform::pointer
