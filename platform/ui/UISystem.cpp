/*
 * Keeps the registry of enabled interface components and derives from it, when asked, the root
 * canvases, the layout roots and the draw lists. Components enter and leave through the Register
 * and Unregister pairs, which maintain one table entry per object beside flat lists in enabling
 * order. The frame hooks place canvases and rebuild layouts from those lists; the tree walk then
 * reads the table to produce draw items. The lists hold plain pointers, so a component has to
 * unregister before it is destroyed.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <typeinfo>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/detail/UITree.h"

namespace breakroom::platform::ui {

using engine::RectTransform;
using engine::SceneObject;

// Canvases are placed again at once, so callers see the new size without waiting for a frame hook.
void UISystem::SetScreenSize(ScreenSize size) {
    if (size.width <= 0 || size.height <= 0) {
        _world->log.Error(
            "ui: refused screen size {}x{}: both sides must be above 0; keeping {}x{}", size.width,
            size.height, _screen.width, _screen.height);
        return;
    }
    _screen = size;
    UpdateCanvases();
}

void UISystem::SetBottomInset(int pixels) {
    // At least one row of pixels stays free: with a height of 1920, a request for 3000 is held to
    // 1919 and a negative one to 0. Comparing the held value, not the request, skips needless
    // placement.
    const int held = std::clamp(pixels, 0, std::max(0, _screen.height - 1));
    if (held == _bottomInset)
        return;
    _bottomInset = held;
    UpdateCanvases();
}

// A canvas is a root when no object above it has a registered canvas, however many plain objects
// lie between. The span views _roots, which the next call rewrites, so it should not be kept
// across calls.
std::span<Canvas* const> UISystem::rootCanvases() {
    _roots.clear();
    for (Canvas* c : _canvases) {
        bool nested = false;
        for (const SceneObject* o = c->gameObject().parent(); o && !nested; o = o->parent()) {
            const NodeEntry* e = _nodes.Find(o);
            nested = e && e->canvas;
        }
        if (!nested)
            _roots.push_back(c);
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer; there are few.
    for (std::size_t i = 1; i < _roots.size(); ++i) {
        // Only a strictly greater order moves aside, so equal ones stay in enabling order: 5, 0, 5
        // becomes 0, then the first 5, then the second.
        Canvas* c = _roots[i];
        std::size_t j = i;
        for (; j > 0 && _roots[j - 1]->sortingOrder > c->sortingOrder; --j)
            _roots[j] = _roots[j - 1];
        _roots[j] = c;
    }
    return _roots;
}

void UISystem::UpdateCanvases() {
    for (Canvas* c : rootCanvases())
        c->UpdatePlacement();
}

// Works in three steps: find the root of each controller, sort the roots by depth, then rebuild
// them in that order.
void UISystem::UpdateLayouts() {
    // A controller driven by a layout group on its parent is rebuilt with that group's root.
    _layoutRoots.clear();
    for (engine::Component* c : _layoutControllers) {
        SceneObject* root = &c->gameObject();
        if (!root->rectTransform())
            continue;
        // Climbs only while the direct parent is a rectangle with a layout group; the first parent
        // that is not ends the chain, even if another group sits higher up.
        while (SceneObject* p = root->parent()) {
            const NodeEntry* e = _nodes.Find(p);
            if (!e || !e->layoutGroup || !p->rectTransform())
                break;
            root = p;
        }
        RectTransform* rt = root->rectTransform();
        // Several controllers can climb to the same root, which must be rebuilt only once.
        if (std::find(_layoutRoots.begin(), _layoutRoots.end(), rt) == _layoutRoots.end())
            _layoutRoots.push_back(rt);
    }
    // Outer layouts first, so an inner root sees the size its parents gave it. Insertion sort:
    // stable without the buffer std::stable_sort takes, and there are few roots.
    auto depth = [](const RectTransform* rt) {
        int d = 0;
        for (const SceneObject* o = rt->gameObject().parent(); o; o = o->parent())
            ++d;
        return d;
    };
    // Depths are worked out once per root and kept parallel to _layoutRoots, so both arrays have
    // to move together in the sort below.
    _layoutDepths.clear();
    for (const RectTransform* rt : _layoutRoots)
        _layoutDepths.push_back(depth(rt));
    for (std::size_t i = 1; i < _layoutRoots.size(); ++i) {
        RectTransform* rt = _layoutRoots[i];
        const int d = _layoutDepths[i];
        std::size_t j = i;
        for (; j > 0 && _layoutDepths[j - 1] > d; --j) {
            _layoutRoots[j] = _layoutRoots[j - 1];
            _layoutDepths[j] = _layoutDepths[j - 1];
        }
        _layoutRoots[j] = rt;
        _layoutDepths[j] = d;
    }
    for (std::size_t i = 0; i < _layoutRoots.size(); ++i)
        LayoutRebuilder::ForceRebuildLayoutImmediate(*_layoutRoots[i]);
}

namespace {

// The visitor that turns the walk's graphics into draw items.
struct DrawListVisit {
    std::vector<UIDrawItem>* out;
    bool operator()(const detail::Node& n) const {
        // Objects without a graphic add nothing, but the visitor still returns true so that the
        // walk goes on to their children.
        if (n.entry && n.entry->graphic && n.isRect) {
            UIDrawItem item;
            item.graphic = n.entry->graphic;
            // The context belongs to the walk and changes from object to object, so its values are
            // copied into the item and no pointer to it is kept.
            item.canvas = n.context->canvas;
            item.localToScreen = n.toScreen.ToAffine().ToMatrix();
            item.rect = n.rect;
            item.alpha = n.context->groups.alpha;
            // An infinite width is the mark for no mask above. Such items get an empty clip
            // rectangle in place of the infinities, so clipped has to be checked before clip is
            // used.
            item.clipped = n.context->clip.width != detail::kNoClip.width;
            item.clip = item.clipped ? n.context->clip : engine::Rect{};
            out->push_back(item);
        }
        return true;
    }
};

}  // namespace

// The false argument picks drawing order, a parent before its children. The vector is cleared but
// keeps its capacity, so reusing one from frame to frame saves allocations.
void UISystem::CollectDrawList(std::vector<UIDrawItem>& out) {
    out.clear();
    detail::WalkTree<false>(*this, DrawListVisit{&out});
}

// Starts from the graphics and climbs, so a root without an enabled graphic is never reached.
// Whether the graphic's object is active is left to its registration.
void UISystem::CollectWorldAnchoredRoots(std::vector<RectTransform*>& out) {
    out.clear();
    for (Graphic* g : _graphics) {
        // Up the chain of rectangles to its top, stopping at a canvas.
        SceneObject* root = &g->gameObject();
        if (!root->rectTransform())
            continue;
        bool underCanvas = false;
        for (;;) {
            const NodeEntry* e = _nodes.Find(root);
            // The canvas test comes before the step up, so a canvas on the graphic's own object
            // counts too.
            if (e && e->canvas) {
                underCanvas = true;
                break;
            }
            SceneObject* p = root->parent();
            if (!p || !p->rectTransform())
                break;
            root = p;
        }
        // A rectangle with no parent at all is in no world place; one under plain objects
        // below a canvas is part of that canvas's tree.
        if (underCanvas || !root->parent())
            continue;
        for (const SceneObject* o = root->parent(); o && !underCanvas; o = o->parent()) {
            const NodeEntry* e = _nodes.Find(o);
            underCanvas = e && e->canvas;
        }
        RectTransform* rt = root->rectTransform();
        // Graphics under one root all arrive at the same rectangle; the first adds it, which gives
        // the order of the list.
        if (!underCanvas && std::find(out.begin(), out.end(), rt) == out.end())
            out.push_back(rt);
    }
}

// Unlike CollectDrawList this does not clear out, so several roots can be gathered into one list.
// Their items have no canvas.
void UISystem::AppendDrawList(RectTransform& root, const engine::Mat4& rootToScreen,
                              std::vector<UIDrawItem>& out) {
    detail::WalkSubtree<false>(*this, root.gameObject(), detail::Affine::FromMatrix(rootToScreen),
                               DrawListVisit{&out});
}

float UISystem::ScreenScaleFactor() {
    auto roots = rootCanvases();
    // The front of the list is the canvas drawn first, at the bottom of the stack.
    if (!roots.empty())
        return roots.front()->ComputedScaleFactor();
    return Canvas::ReferenceScaleFactor(
        {static_cast<float>(_screen.width), static_cast<float>(_screen.height)},
        Canvas::kDefaultReferenceResolution, CanvasScreenMatchMode::Expand,
        Canvas::kDefaultMatchWidthOrHeight);
}

// Room for the interface of a whole screen from the start: pooled pieces (bubbles, markers)
// enabled for the first time in play then register without growing a table mid-frame.
constexpr std::size_t kExpectedNodes = 192;

UISystem::UISystem(engine::World& world) : _world(&world) {
    // The tables grow once they would be more than three quarters full: 192 entries fit exactly in
    // 256 slots, as 192 * 4 equals 256 * 3.
    _nodes.Reserve(kExpectedNodes);
    _layout.Reserve(kExpectedNodes);
    _graphics.reserve(kExpectedNodes);
}

// Drops an object's entry once nothing is registered on it. Erasing moves other entries within the
// table, so entry pointers taken earlier must not be used afterwards; the Unregister methods call
// this last.
void UISystem::Forget(const SceneObject& object) {
    if (const NodeEntry* e = _nodes.Find(&object); e && !e->HasAny())
        _nodes.Erase(&object);
}

// Registering twice has no further effect. With two canvases on one object both are listed, but
// the entry keeps the first.
void UISystem::Register(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
    NodeEntry& e = _nodes[&canvas.gameObject()];
    if (!e.canvas)
        e.canvas = &canvas;
}

void UISystem::Unregister(Canvas& canvas) {
    // Removed from the list first, so the search below for another canvas on the same object
    // cannot find this one again.
    std::erase(_canvases, &canvas);
    if (NodeEntry* e = _nodes.Find(&canvas.gameObject()); e && e->canvas == &canvas) {
        e->canvas = nullptr;
        for (Canvas* other : _canvases) {
            if (&other->gameObject() == &canvas.gameObject())
                e->canvas = other;
        }
    }
    Forget(canvas.gameObject());
}

// A refused graphic enters neither the table nor _graphics, so draw lists and the search for
// world-anchored roots both pass it by.
void UISystem::Register(Graphic& graphic) {
    NodeEntry& e = _nodes[&graphic.gameObject()];
    if (e.graphic && e.graphic != &graphic) {
        _world->log.Warning(
            "ui: '{}' already has a graphic; only the first one draws and takes hits",
            graphic.gameObject().Path());
        return;
    }
    if (e.graphic != &graphic) {
        e.graphic = &graphic;
        _graphics.push_back(&graphic);
    }
}

void UISystem::Unregister(Graphic& graphic) {
    // The comparison keeps a refused graphic from removing the one that holds the entry when it is
    // disabled in its turn.
    if (NodeEntry* e = _nodes.Find(&graphic.gameObject()); e && e->graphic == &graphic) {
        e->graphic = nullptr;
        std::erase(_graphics, &graphic);
    }
    Forget(graphic.gameObject());
}

// The count goes up on every call, with no check for repeats, so calls must pair with Unregister.
// A count of exactly 1 lets the tree walk use the stored group without searching the components.
void UISystem::Register(CanvasGroup& group) {
    NodeEntry& e = _nodes[&group.gameObject()];
    ++e.groupCount;
    if (!e.group)
        e.group = &group;
}

void UISystem::Unregister(CanvasGroup& group) {
    NodeEntry* e = _nodes.Find(&group.gameObject());
    if (!e)
        return;
    e->groupCount = std::max(0, e->groupCount - 1);
    if (e->group == &group) {
        e->group = nullptr;
        // No list of groups is kept, so a successor is sought among the object's components. The
        // leaving group is skipped by address, whatever it reports about being enabled.
        for (const auto& c : group.gameObject().components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (g && g != &group && g->isActiveAndEnabled()) {
                e->group = g;
                break;
            }
        }
    }
    Forget(group.gameObject());
}

// The first group on the object holds the entry, which is what UpdateLayouts looks for when it
// climbs; each group is also listed as a controller in its own right.
void UISystem::Register(LayoutGroup& group) {
    NodeEntry& e = _nodes[&group.gameObject()];
    if (!e.layoutGroup)
        e.layoutGroup = &group;
    _layoutControllers.push_back(&group);
}

void UISystem::Unregister(LayoutGroup& group) {
    // This has to come before the search below, which would otherwise hand the entry back to the
    // group that is leaving.
    std::erase(_layoutControllers, static_cast<engine::Component*>(&group));
    if (NodeEntry* e = _nodes.Find(&group.gameObject()); e && e->layoutGroup == &group) {
        e->layoutGroup = nullptr;
        for (engine::Component* c : _layoutControllers) {
            if (auto* g = dynamic_cast<LayoutGroup*>(c);
                g && &g->gameObject() == &group.gameObject())
                e->layoutGroup = g;
        }
    }
    Forget(group.gameObject());
}

// A fitter gets no table entry, so it does not carry the climb in UpdateLayouts upwards; it only
// serves as a starting point.
void UISystem::Register(ContentSizeFitter& fitter) {
    _layoutControllers.push_back(&fitter);
}

void UISystem::Unregister(ContentSizeFitter& fitter) {
    std::erase(_layoutControllers, static_cast<engine::Component*>(&fitter));
}

void UISystem::RegisterLayout(engine::Component& component, ILayoutElement* element,
                              ILayoutController* controller, bool selfController,
                              ILayoutIgnorer* ignorer) {
    LayoutEntry& e = _layout[&component.gameObject()];
    // The repeat check comes before the limit, so registering a component again on a full object
    // returns without a warning.
    for (int i = 0; i < e.count; ++i) {
        if (e.items[i].component == &component)
            return;
    }
    if (e.count == LayoutEntry::kMax) {
        _world->log.Warning("ui: '{}' has more than {} layout components; '{}' takes no part",
                            component.gameObject().Path(), LayoutEntry::kMax,
                            typeid(component).name());
        return;
    }
    e.items[e.count++] = {&component, element, controller, selfController, ignorer};
}

void UISystem::UnregisterLayout(engine::Component& component) {
    LayoutEntry* e = _layout.Find(&component.gameObject());
    if (!e)
        return;
    for (int i = 0; i < e->count; ++i) {
        if (e->items[i].component != &component)
            continue;
        // Later items move down one place to keep registration order: removing B from A, B, C
        // leaves A, C, and the freed last slot is reset.
        for (int j = i + 1; j < e->count; ++j)
            e->items[j - 1] = e->items[j];
        e->items[--e->count] = {};
        break;
    }
    // An object with no participants left loses its entry, so FindLayout gives nullptr for it and
    // not an empty list.
    if (e->count == 0)
        _layout.Erase(&component.gameObject());
}

// Masks are only counted, because the walk clips to the object's own rectangle and needs nothing
// from the mask itself.
void UISystem::Register(RectMask& mask) {
    ++_nodes[&mask.gameObject()].maskCount;
}

void UISystem::Unregister(RectMask& mask) {
    if (NodeEntry* e = _nodes.Find(&mask.gameObject()))
        e->maskCount = std::max(0, e->maskCount - 1);
    Forget(mask.gameObject());
}

// Layouts are not rebuilt here, so pointer handling meets them as the last rebuild left them.
void UISystem::OnInput() {
    UpdateCanvases();
}

// Canvases come first, so layouts are rebuilt within canvases already placed for the current
// screen.
void UISystem::OnDraw() {
    UpdateCanvases();
    UpdateLayouts();
}

}  // namespace breakroom::platform::ui
