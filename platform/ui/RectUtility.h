#pragma once
// Conversions between screen points and the rectangles of interface objects. Interface world
// space is screen space (see Canvas.h), so these work from the objects' world matrices and
// hold for scaled, rotated and tilted rectangles alike.

#include <array>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace breakroom::platform::ui {

class RectUtility {
public:
    RectUtility() = delete;

    // The point of rect's plane under a screen point (pixels), in rect's local space (the space
    // of rect.rect()). False, with local untouched, when the plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect,
                                                   engine::Vec2 screen, engine::Vec2& local);
    // True when the screen point falls inside rect.rect() (lower and left edges inclusive).
    static bool RectangleContainsScreenPoint(const engine::RectTransform& rect,
                                             engine::Vec2 screen);
    // The screen point of an interface world position.
    static engine::Vec2 WorldToScreenPoint(engine::Vec3 world) { return {world.x, world.y}; }
    // World corners of rect: lower left, upper left, upper right, lower right.
    static std::array<engine::Vec3, 4> GetWorldCorners(const engine::RectTransform& rect);
};

}  // namespace breakroom::platform::ui
