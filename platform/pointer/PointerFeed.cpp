/*
 * Passes each pointer event first to the interface and then to the touch layer, where pointer 0
 * becomes mouse input and the others become fingers. The tap helper finds a rect's centre on
 * screen and feeds a press and a release through the same path.
 */
#include "platform/pointer/PointerFeed.h"

#include "platform/input/Input.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::pointer {

// A press reaches both the interface (buttons, scroll views) and the touch layer (drags in the
// world), as on a phone.
void FeedPointer(engine::World& world, const PointerEvent& e) {
    const engine::Vec2 at{e.x, e.y};
    auto& ui = world.Service<ui::UIInput>();
    switch (e.phase) {
        case PointerPhase::Down:
            ui.PointerDown(at, e.pointerId);
            break;
        case PointerPhase::Move:
            ui.PointerMove(at, e.pointerId);
            break;
        case PointerPhase::Up:
            ui.PointerUp(at, e.pointerId);
            break;
    }
    auto& input = world.Service<input::Input>();
    if (e.pointerId == 0) {
        // The position goes in ahead of the button, so a press or release comes after the move to
        // its own point.
        input.InjectMouseMove(at);
        if (e.phase != PointerPhase::Move)
            input.InjectMouseButton(0, e.phase == PointerPhase::Down);
        return;
    }
    switch (e.phase) {
        case PointerPhase::Down:
            input.InjectFingerDown(e.pointerId, at);
            break;
        case PointerPhase::Move:
            input.InjectFingerMove(e.pointerId, at);
            break;
        case PointerPhase::Up:
            input.InjectFingerUp(e.pointerId, at);
            break;
    }
}

engine::Vec2 ScreenCentreOf(engine::World& world, const engine::RectTransform& rect) {
    auto& ui = world.Service<ui::UISystem>();
    // A pending canvas or layout change would otherwise leave the corners, and so the centre, out
    // of date.
    ui.UpdateCanvases();
    ui.UpdateLayouts();
    const auto corners = ui::RectUtility::GetWorldCorners(rect);
    return ui::RectUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
}

void TapCentreOf(engine::World& world, const engine::RectTransform& rect, int pointerId) {
    // Worked out once, so the release lands where the press did even if the press moves the rect.
    const engine::Vec2 at = ScreenCentreOf(world, rect);
    FeedPointer(world, pointerId, PointerPhase::Down, at);
    FeedPointer(world, pointerId, PointerPhase::Up, at);
}

}  // namespace breakroom::platform::pointer
