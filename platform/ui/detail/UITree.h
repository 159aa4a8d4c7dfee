#pragma once
// The walk over the canvases' trees that hit-testing and drawing share (drawing also walks the
// interface roots anchored in the 3D world, placed by the renderer). It computes each
// object's rectangle, its placement on the screen, the combined canvas-group rules and the clip
// of the rect masks above it in one pass from the root, instead of asking each RectTransform
// for its matrix (which climbs the whole parent chain again for every object).
//
// The placement is the affine map from the object's local space to screen space (interface
// world space). It matches RectTransform::rect() and Transform::localToWorldMatrix() exactly;
// the tests hold the two side by side.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui::detail {

// screen = m * local + t, m column-major (m[column][row]). Left uninitialised by default: the
// walk makes one per object and fills it; Identity() is the starting point.
struct Affine {
    float m[3][3];
    float t[3];

    static Affine Identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}}; }
    static Affine FromMatrix(const engine::Mat4& a) {
        Affine r;
        for (int c = 0; c < 3; ++c) {
            for (int row = 0; row < 3; ++row)
                r.m[c][row] = a.m[c][row];
            r.t[c] = a.m[3][c];
        }
        return r;
    }
    engine::Mat4 ToMatrix() const {
        engine::Mat4 a;
        for (int c = 0; c < 3; ++c) {
            for (int row = 0; row < 3; ++row)
                a.m[c][row] = m[c][row];
            a.m[3][c] = t[c];
        }
        return a;
    }
    engine::Vec2 ScreenOf(engine::Vec2 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + t[0], m[0][1] * p.x + m[1][1] * p.y + t[1]};
    }
    // The local point of the plane z = 0 under a screen point; false when seen edge-on.
    bool LocalOf(engine::Vec2 screen, engine::Vec2& local) const {
        const float ax = m[0][0], ay = m[0][1], bx = m[1][0], by = m[1][1];
        const float det = ax * by - bx * ay;
        // Edge-on (or flattened) when the projected area is a tiny share of the plane's own.
        const float area2 =
            (ax * ax + ay * ay + m[0][2] * m[0][2]) * (bx * bx + by * by + m[1][2] * m[1][2]);
        if (!(det * det > 1e-12f * area2))
            return false;
        const float inv = 1 / det;
        const float dx = screen.x - t[0], dy = screen.y - t[1];
        local = {(dx * by - bx * dy) * inv, (ax * dy - dx * ay) * inv};
        return true;
    }
    // Whether the screen point falls in a local rectangle, and where (local is set only on a
    // hit). Unrotated placements, by far the usual, are tested without a division.
    bool Contains(const engine::Rect& r, engine::Vec2 screen, engine::Vec2& local) const {
        if (m[1][0] == 0 && m[0][1] == 0 && m[0][0] > 0 && m[1][1] > 0) {
            const float x0 = t[0] + m[0][0] * r.x, x1 = t[0] + m[0][0] * (r.x + r.width);
            const float y0 = t[1] + m[1][1] * r.y, y1 = t[1] + m[1][1] * (r.y + r.height);
            // Slightly wider than the exact test; the exact one below settles the edges.
            if (screen.x < x0 - 1e-3f || screen.x > x1 + 1e-3f || screen.y < y0 - 1e-3f ||
                screen.y > y1 + 1e-3f)
                return false;
        }
        return LocalOf(screen, local) && r.Contains(local);
    }
    // Screen-aligned bounds of a local rectangle.
    engine::Rect ScreenBounds(const engine::Rect& r) const {
        const engine::Vec2 c[4] = {ScreenOf({r.x, r.y}), ScreenOf({r.x, r.y + r.height}),
                                   ScreenOf({r.x + r.width, r.y + r.height}),
                                   ScreenOf({r.x + r.width, r.y})};
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const auto& p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // This placement followed by a child's local position, rotation and scale.
    Affine Then(engine::Vec3 p, engine::Quat q, engine::Vec3 s) const {
        Affine r = Identity();
        for (int row = 0; row < 3; ++row)
            r.t[row] = m[0][row] * p.x + m[1][row] * p.y + m[2][row] * p.z + t[row];
        if (q.x == 0 && q.y == 0 && q.z == 0) {
            // Unrotated, by far the usual case: only the columns scale.
            const float sc[3] = {s.x, s.y, s.z};
            for (int c = 0; c < 3; ++c) {
                for (int row = 0; row < 3; ++row)
                    r.m[c][row] = m[c][row] * sc[c];
            }
            return r;
        }
        const engine::Mat4 local = engine::Mat4::TRS({}, q, s);
        for (int c = 0; c < 3; ++c) {
            for (int row = 0; row < 3; ++row) {
                r.m[c][row] = m[0][row] * local.m[c][0] + m[1][row] * local.m[c][1] +
                              m[2][row] * local.m[c][2];
            }
        }
        return r;
    }
};

// Where an object's local space lands on the screen. Most interface objects are only moved
// and scaled, so the placement keeps that case as three scales and a translation and builds
// the full affine map only below a rotation.
struct Placement {
    bool simple;  // screen[i] = scale[i] * local[i] + t[i]
    float scale[3];
    float t[3];
    Affine full;  // when not simple

    static Placement From(const Affine& a) {
        Placement p;
        const bool axisAligned = a.m[0][1] == 0 && a.m[0][2] == 0 && a.m[1][0] == 0 &&
                                 a.m[1][2] == 0 && a.m[2][0] == 0 && a.m[2][1] == 0;
        p.simple = axisAligned;
        for (int i = 0; i < 3; ++i) {
            p.scale[i] = a.m[i][i];
            p.t[i] = a.t[i];
        }
        p.full = a;
        return p;
    }
    Affine ToAffine() const {
        if (!simple)
            return full;
        Affine a = Affine::Identity();
        for (int i = 0; i < 3; ++i) {
            a.m[i][i] = scale[i];
            a.t[i] = t[i];
        }
        return a;
    }
    // The placement of a child at local position p, rotation q and scale s.
    // No rotation: x, y and z all zero (of either sign). Tested on the bits, which is a third of
    // the work of three float comparisons on the walk's busiest line.
    static bool Unrotated(const engine::Quat& q) {
        const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
        return ((bits(q.x) | bits(q.y) | bits(q.z)) & 0x7FFFFFFFu) == 0;
    }
    void SetChild(const Placement& parent, engine::Vec3 p, engine::Quat q, engine::Vec3 s) {
        if (parent.simple && Unrotated(q)) {
            simple = true;
            scale[0] = parent.scale[0] * s.x;
            scale[1] = parent.scale[1] * s.y;
            scale[2] = parent.scale[2] * s.z;
            t[0] = parent.t[0] + parent.scale[0] * p.x;
            t[1] = parent.t[1] + parent.scale[1] * p.y;
            t[2] = parent.t[2] + parent.scale[2] * p.z;
            return;
        }
        *this = From(parent.ToAffine().Then(p, q, s));
    }
    bool Contains(const engine::Rect& r, engine::Vec2 screen, engine::Vec2& local) const {
        if (!simple)
            return full.Contains(r, screen, local);
        // Reject by the screen-space edges first: no division for the many misses. The margin
        // (a hundredth of a pixel) leaves the exact call at the edges to the local test below.
        const float dx = screen.x - t[0], dy = screen.y - t[1];
        const float ax = scale[0] * r.x, bx = scale[0] * (r.x + r.width);
        const float ay = scale[1] * r.y, by = scale[1] * (r.y + r.height);
        constexpr float kMargin = 1e-2f;
        if (dx < std::min(ax, bx) - kMargin || dx > std::max(ax, bx) + kMargin ||
            dy < std::min(ay, by) - kMargin || dy > std::max(ay, by) + kMargin)
            return false;
        if (scale[0] == 0 || scale[1] == 0)
            return false;
        local = {dx / scale[0], dy / scale[1]};
        return r.Contains(local);
    }
    engine::Rect ScreenBounds(const engine::Rect& r) const { return ToAffine().ScreenBounds(r); }
};

inline constexpr engine::Rect kNoClip{
    -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};

inline engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    if (a.width == std::numeric_limits<float>::infinity())
        return b;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

inline bool ClipContains(const engine::Rect& clip, engine::Vec2 p) {
    return clip.width == std::numeric_limits<float>::infinity() || clip.Contains(p);
}

// What objects inherit from above: the groups' rules, the masks' clip and the canvas. Shared
// by pointer down the tree and copied only where a group or a mask changes it.
// Left uninitialised by default so that the walk's spare copy at each level costs nothing.
struct Context {
    GroupState groups;
    engine::Rect clip;  // screen-space clip of the masks above and at the object
    Canvas* canvas;     // the root canvas; nullptr below a root anchored in the 3D world
};

// One object as the walk sees it. The walk fills every field.
struct Node {
    engine::SceneObject* object;
    const UISystem::NodeEntry* entry;  // nullptr: no interface component on it
    engine::Rect rect;                 // local rectangle (empty for plain objects)
    bool isRect;
    Placement toScreen;
    const Context* context;
};

inline void ApplyGroups(const UISystem::NodeEntry& e, const engine::SceneObject& object,
                        GroupState& state) {
    if (e.groupCount == 1 && e.group) {
        if (e.group->ignoreParentGroups)
            state = {};
        e.group->Apply(state);
        return;
    }
    bool reset = false;
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        reset = reset || (g && g->isActiveAndEnabled() && g->ignoreParentGroups);
    }
    if (reset)
        state = {};
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isActiveAndEnabled())
            g->Apply(state);
    }
}

// Visits every active object below the root canvases. Drawing order (TopmostFirst false):
// canvases by sorting order, a parent before its children, children in order. Topmost first:
// the exact reverse. The visitor returns false to end the walk.
template <bool TopmostFirst, typename Visit>
class TreeWalk {
public:
    TreeWalk(UISystem& ui, Visit& visit) : _ui(ui), _visit(visit) {}

    bool Run() {
        auto roots = _ui.rootCanvases();
        const int n = static_cast<int>(roots.size());
        for (int k = 0; k < n; ++k) {
            Canvas* canvas = roots[static_cast<std::size_t>(TopmostFirst ? n - 1 - k : k)];
            engine::SceneObject& object = canvas->gameObject();
            engine::RectTransform* rt = object.rectTransform();
            if (!rt)
                continue;
            Context context;
            context.groups =
                object.parent() ? CanvasGroup::Resolve(*object.parent()) : GroupState{};
            context.clip = kNoClip;
            context.canvas = canvas;
            Node node;
            node.object = &object;
            node.entry = _ui.Find(object);
            node.rect = rt->rect();
            node.isRect = true;
            node.toScreen = Placement::From(Affine::FromMatrix(rt->localToWorldMatrix()));
            node.context = &context;
            if (!Enter(node))
                return false;
        }
        return true;
    }

    // The subtree of one interface root outside the canvases, its local space placed on the
    // screen by toScreen instead of its transform. It inherits the canvas groups above it.
    bool RunFrom(engine::SceneObject& root, const Affine& toScreen) {
        engine::RectTransform* rt = root.rectTransform();
        if (!rt)
            return true;
        Context context;
        context.groups = root.parent() ? CanvasGroup::Resolve(*root.parent()) : GroupState{};
        context.clip = kNoClip;
        context.canvas = nullptr;
        Node node;
        node.object = &root;
        node.entry = _ui.Find(root);
        node.rect = rt->rect();
        node.isRect = true;
        node.toScreen = Placement::From(toScreen);
        node.context = &context;
        return Enter(node);
    }

private:
    bool Enter(Node& node) {
        Context changed;
        if (ChangesContext(node)) {
            changed = *node.context;
            if (node.entry->group || node.entry->groupCount > 0)
                ApplyGroups(*node.entry, *node.object, changed.groups);
            if (node.entry->maskCount > 0 && node.isRect)
                changed.clip = Intersect(changed.clip, node.toScreen.ScreenBounds(node.rect));
            node.context = &changed;
        }
        if (!TopmostFirst && !_visit(node))
            return false;
        auto children = node.object->children();
        const std::size_t n = children.size();
        for (std::size_t k = 0; k < n; ++k) {
            engine::SceneObject* child = children[TopmostFirst ? n - 1 - k : k];
            if (!child->activeSelf())
                continue;
            Node c;
            Place(node, *child, c);
            // Leaves without groups or masks, most objects, are visited here without a call.
            if (child->children().empty() && !ChangesContext(c)) {
                if (!_visit(c))
                    return false;
                continue;
            }
            if (!Enter(c))
                return false;
        }
        return !TopmostFirst || _visit(node);
    }

    static bool ChangesContext(const Node& n) {
        return n.entry &&
               (n.entry->group || n.entry->groupCount > 0 || (n.entry->maskCount > 0 && n.isRect));
    }

    void Place(const Node& parent, engine::SceneObject& object, Node& c) {
        c.object = &object;
        c.entry = _ui.Find(object);
        c.context = parent.context;
        engine::Transform& t = object.transform();
        engine::Vec3 p;
        if (engine::RectTransform* rt = t.AsRect(); rt && parent.isRect) {
            // RectTransform::rect() and localPosition() from the parent's rectangle at hand.
            const engine::Rect& pr = parent.rect;
            const engine::Vec2 amin = rt->anchorMin(), amax = rt->anchorMax();
            const engine::Vec2 pivot = rt->pivot();
            const engine::Vec2 span{pr.width * (amax.x - amin.x), pr.height * (amax.y - amin.y)};
            const engine::Vec2 size = span + rt->sizeDelta();
            c.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
            c.isRect = true;
            const engine::Vec2 ap = rt->anchoredPosition();
            p = {pr.x + pr.width * amin.x + span.x * pivot.x + ap.x,
                 pr.y + pr.height * amin.y + span.y * pivot.y + ap.y, rt->anchoredZ()};
        } else if (rt) {
            c.rect = rt->rect();  // a rectangle under a plain object lays out as a root
            c.isRect = true;
            p = rt->localPosition();
        } else {
            c.rect = {};
            c.isRect = false;
            p = t.localPosition();
        }
        c.toScreen.SetChild(parent.toScreen, p, t.localRotation(), t.localScale());
    }

    UISystem& _ui;
    Visit& _visit;
};

// topmostFirst picks the order (see TreeWalk).
template <bool TopmostFirst, typename Visit>
bool WalkTree(UISystem& ui, Visit&& visit) {
    TreeWalk<TopmostFirst, std::remove_reference_t<Visit>> walk(ui, visit);
    return walk.Run();
}

// One root's subtree placed by toScreen (see TreeWalk::RunFrom).
template <bool TopmostFirst, typename Visit>
bool WalkSubtree(UISystem& ui, engine::SceneObject& root, const Affine& toScreen, Visit&& visit) {
    TreeWalk<TopmostFirst, std::remove_reference_t<Visit>> walk(ui, visit);
    return walk.RunFrom(root, toScreen);
}

}  // namespace breakroom::platform::ui::detail
