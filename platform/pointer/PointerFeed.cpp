#include "platform/pointer/PointerFeed.h"

#include "platform/input/Input.h"
#include "platform/ui/UIInput.h"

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

}  // namespace breakroom::platform::pointer
