#pragma once
// Pointer events that UIInput delivers to components. A component takes an event by also
// deriving from the handler kind; the event goes to the nearest object, from the one hit
// upwards, that has an enabled component of that kind, and to every such component on it.

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::ui {

class Graphic;

// One pointer (a finger or the mouse) during a press. Screen points in pixels (see UISystem).
struct PointerEventData {
    int pointerId = 0;
    engine::Vec2 position{};                        // now
    engine::Vec2 pressPosition{};                   // where the press began
    engine::Vec2 delta{};                           // since the previous event of this pointer
    engine::Ref<Graphic> pressGraphic;              // the graphic hit by the press
    engine::Ref<engine::SceneObject> pointerPress;  // the object that took the press
    engine::Ref<engine::SceneObject> pointerDrag;   // the object that takes the drag
    bool pressed = false;
    bool pressBeganOnUI = false;  // the press hit a graphic
    bool dragging = false;
    // A release over the pressed object clicks it unless a drag by another object took over.
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

// Drags: a press that moves beyond the drag threshold begins a drag on the nearest drag handler
// above the pressed point; it gets OnDrag for each later move and OnEndDrag on release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // At the press, before any drag: a chance to stop running motion (a scroll view's glide).
    virtual void OnInitializePotentialDrag(PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(PointerEventData& event) = 0;
    virtual void OnDrag(PointerEventData& event) = 0;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace breakroom::platform::ui
