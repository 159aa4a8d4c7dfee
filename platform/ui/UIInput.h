#pragma once
// UIInput: pointer input through the interface. HitTest finds the topmost graphic under a
// screen point; PointerDown, PointerMove and PointerUp carry a press to the controls, so that a
// press and a release over the same interactable button click it. Hosts, bots and tests all
// press through this one path. world.Service<UIInput>().
//
// A graphic takes a hit when it is active and enabled, is a raycast target, every canvas group
// above it blocks input, the point is inside its rectangle (and every rect mask above it), and
// no graphic drawn later (on top) takes it first. Events are delivered at once, from inside the
// call; a press brings canvases and layouts up to date first, so it meets what is on screen.

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/ui/PointerEvents.h"

namespace breakroom::platform::ui {

class Canvas;
class Graphic;
class UISystem;

struct UIHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    engine::Vec2 localPoint{};  // in the graphic's rectangle space
    explicit operator bool() const { return graphic != nullptr; }
};

class UIInput final : public engine::WorldService {
public:
    explicit UIInput(engine::World& world);

    // Pixels a press must travel before it becomes a drag.
    float dragThreshold = 10;

    // The topmost graphic taking a hit at the screen point, or an empty hit. Reads the layout
    // as it stands (see UISystem::UpdateLayouts).
    UIHit HitTest(engine::Vec2 screen);
    // Every graphic taking a hit at the point, topmost first.
    void HitTestAll(engine::Vec2 screen, std::vector<UIHit>& out);

    void PointerDown(engine::Vec2 screen, int pointerId = 0);
    void PointerMove(engine::Vec2 screen, int pointerId = 0);
    void PointerUp(engine::Vec2 screen, int pointerId = 0);
    // A press and release at one point.
    void Click(engine::Vec2 screen, int pointerId = 0) {
        PointerDown(screen, pointerId);
        PointerUp(screen, pointerId);
    }
    // Ends every press without clicking (the window lost focus, say).
    void CancelAll();

    // Whether the pointer's current press began on the interface (for world input to ignore).
    bool IsPointerOverUI(int pointerId = 0) const;
    // The state of a pointer while pressed, or nullptr.
    const PointerEventData* Pointer(int pointerId) const;

private:
    PointerEventData& State(int pointerId);
    void Release(PointerEventData& e, bool click);

    engine::World* _world;
    UISystem* _ui;
    // Boxed so a handler that presses another pointer cannot move the one being handled.
    std::vector<std::unique_ptr<PointerEventData>> _pointers;
};

// The nearest object at or above `from` with an enabled component of kind T, or nullptr.
template <typename T>
engine::SceneObject* FindEventHandler(engine::SceneObject* from) {
    for (engine::SceneObject* o = from; o; o = o->parent()) {
        if (!o->activeInHierarchy())
            continue;
        for (const auto& c : o->components()) {
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled())
                return o;
        }
    }
    return nullptr;
}

// Calls f(handler) on every enabled component of kind T on the object; false when none.
template <typename T, typename F>
bool ExecuteEvent(engine::SceneObject* object, F&& f) {
    if (!object)
        return false;
    bool any = false;
    // Handlers may add components; walk by index over the count at the start.
    const std::size_t n = object->components().size();
    for (std::size_t i = 0; i < n && i < object->components().size(); ++i) {
        engine::Component* c = object->components()[i].get();
        if (auto* h = dynamic_cast<T*>(c); h && c->isActiveAndEnabled()) {
            any = true;
            f(*h);
        }
    }
    return any;
}

}  // namespace breakroom::platform::ui
