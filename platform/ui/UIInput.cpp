#include "platform/ui/UIInput.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/detail/UITree.h"

namespace breakroom::platform::ui {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Whether a node's graphic takes a hit at the screen point, and where in its rectangle. The
// geometry comes first: it needs only what the walk has at hand, and most graphics fail it, so
// the graphic itself (another cache line per node) is read only for the few under the point.
inline bool Takes(const detail::Node& n, Vec2 screen, Vec2& local) {
    if (!n.entry || !n.entry->graphic || !n.isRect)
        return false;
    if (!n.toScreen.Contains(n.rect, screen, local))
        return false;
    const Graphic* g = n.entry->graphic;
    return g->raycastTarget && n.context->groups.blocksRaycasts &&
           detail::ClipContains(n.context->clip, screen) && g->IsRaycastLocationValid(local);
}

}  // namespace

UIInput::UIInput(engine::World& world) : _world(&world), _ui(&world.Service<UISystem>()) {}

UIHit UIInput::HitTest(Vec2 screen) {
    _ui->UpdateCanvases();
    UIHit hit;
    detail::WalkTree<true>(*_ui, [&](const detail::Node& n) {
        Vec2 local;
        if (!Takes(n, screen, local))
            return true;
        hit = {n.entry->graphic, n.context->canvas, local};
        return false;
    });
    return hit;
}

void UIInput::HitTestAll(Vec2 screen, std::vector<UIHit>& out) {
    out.clear();
    _ui->UpdateCanvases();
    detail::WalkTree<true>(*_ui, [&](const detail::Node& n) {
        Vec2 local;
        if (Takes(n, screen, local))
            out.push_back({n.entry->graphic, n.context->canvas, local});
        return true;
    });
}

PointerEventData& UIInput::State(int pointerId) {
    for (auto& p : _pointers) {
        if (p->pointerId == pointerId)
            return *p;
    }
    _pointers.push_back(std::make_unique<PointerEventData>());
    _pointers.back()->pointerId = pointerId;
    return *_pointers.back();
}

const PointerEventData* UIInput::Pointer(int pointerId) const {
    for (const auto& p : _pointers) {
        if (p->pointerId == pointerId && p->pressed)
            return p.get();
    }
    return nullptr;
}

bool UIInput::IsPointerOverUI(int pointerId) const {
    const PointerEventData* p = Pointer(pointerId);
    return p && p->pressBeganOnUI;
}

void UIInput::PointerDown(Vec2 screen, int pointerId) {
    PointerEventData& e = State(pointerId);
    if (e.pressed)
        Release(e, false);  // a second press of one pointer ends the first without a click
    _ui->UpdateCanvases();
    _ui->UpdateLayouts();

    e = PointerEventData{};
    e.pointerId = pointerId;
    e.position = e.pressPosition = screen;
    e.pressed = true;
    e.eligibleForClick = true;
    const UIHit hit = HitTest(screen);
    e.pressBeganOnUI = static_cast<bool>(hit);
    e.pressGraphic = hit.graphic;
    SceneObject* over = hit ? &hit.graphic->gameObject() : nullptr;

    // The press goes to the nearest down handler; without one, to the nearest click handler,
    // so that a release can still click it.
    SceneObject* press = FindEventHandler<IPointerDownHandler>(over);
    ExecuteEvent<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!press)
        press = FindEventHandler<IPointerClickHandler>(over);
    e.pointerPress = press;
    SceneObject* drag = FindEventHandler<IDragHandler>(over);
    e.pointerDrag = drag;
    ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void UIInput::PointerMove(Vec2 screen, int pointerId) {
    PointerEventData& e = State(pointerId);
    if (!e.pressed)
        return;
    e.delta = screen - e.position;
    e.position = screen;
    Ref<SceneObject> drag = e.pointerDrag;
    if (!drag)
        return;
    if (!e.dragging && (screen - e.pressPosition).Magnitude() >= dragThreshold) {
        e.dragging = true;
        ExecuteEvent<IDragHandler>(drag.Get(), [&](IDragHandler& h) { h.OnBeginDrag(e); });
        // A drag taken by another object (a scroll view around a button) ends the press.
        if (Ref<SceneObject> press = e.pointerPress; press && press != drag) {
            ExecuteEvent<IPointerUpHandler>(press.Get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
        }
    }
    if (e.dragging)
        ExecuteEvent<IDragHandler>(drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void UIInput::PointerUp(Vec2 screen, int pointerId) {
    PointerEventData& e = State(pointerId);
    if (!e.pressed)
        return;
    e.delta = screen - e.position;
    e.position = screen;
    _ui->UpdateCanvases();
    _ui->UpdateLayouts();
    Release(e, true);
}

void UIInput::CancelAll() {
    for (auto& p : _pointers) {
        if (p->pressed)
            Release(*p, false);
    }
}

void UIInput::Release(PointerEventData& e, bool click) {
    e.pressed = false;  // a handler that presses again starts afresh
    Ref<SceneObject> press = e.pointerPress;
    Ref<SceneObject> drag = e.pointerDrag;
    ExecuteEvent<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (click && e.eligibleForClick && press) {
        const UIHit hit = HitTest(e.position);
        SceneObject* over = hit ? &hit.graphic->gameObject() : nullptr;
        if (FindEventHandler<IPointerClickHandler>(over) == press.Get()) {
            ExecuteEvent<IPointerClickHandler>(
                press.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    if (e.dragging && drag)
        ExecuteEvent<IDragHandler>(drag.Get(), [&](IDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.pressGraphic = nullptr;
}

}  // namespace breakroom::platform::ui
