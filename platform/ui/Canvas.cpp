/*
 * Fits a root canvas to the screen and converts points between screen pixels, canvas units and
 * rectangles below it. ScreenArea and ComputedScaleFactor feed the size, the placement and the
 * root conversions alike, so these agree with one another; a nested canvas converts through its
 * transform instead. Which canvas is the root comes from the UI system's registry, which OnEnable
 * and OnDisable keep current.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

using engine::Quat;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The strip comes off the bottom: a 1080 by 1920 screen with an inset of 100 gives {0, 100, 1080,
// 1820}.
Canvas::Area Canvas::ScreenArea() const {
    const UISystem& ui = world().Service<UISystem>();
    const ScreenSize screen = ui.screenSize();
    const float inset = ignoreScreenInsets ? 0.0f : static_cast<float>(ui.bottomInset());
    return {0, inset, static_cast<float>(screen.width), static_cast<float>(screen.height) - inset};
}

// A scaleFactor of zero or less counts as 1, because size and placement divide by the result.
float Canvas::ComputedScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    const Area a = ScreenArea();
    return ReferenceScaleFactor({a.width, a.height}, referenceResolution, screenMatchMode,
                                matchWidthOrHeight);
}

float Canvas::ReferenceScaleFactor(Vec2 screenSize, Vec2 referenceResolution,
                                   CanvasScreenMatchMode mode, float matchWidthOrHeight) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // A 1080 by 1920 reference on a 1920 by 1080 screen has ratios of about 1.78 and 0.5625. The
    // smaller wins, so the canvas is 1920 units high and about 3413 wide.
    if (mode == CanvasScreenMatchMode::Expand)
        return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    // Blending the logarithms keeps a half-way match fair to both axes: a screen twice as
    // wide and half as high gives 1, not 1.25.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = engine::math::Clamp01(matchWidthOrHeight);
    // With ratios of 2 and 8 and a match of 0.5, the logarithms 1 and 3 meet at 2, which gives a
    // scale of 4.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::size() const {
    const Area a = ScreenArea();
    const float k = ComputedScaleFactor();
    return {a.width / k, a.height / k};
}

namespace {

// The enabled canvas on an object: from the UI system's registry, which every enabled canvas
// is in, rather than a look at each component of each object on the way up.
Canvas* CanvasOn(const UISystem& ui, const SceneObject& o) {
    // An entry also carries canvas groups, so finding one does not prove that a canvas is there.
    const UISystem::NodeEntry* e = ui.Find(o);
    return e ? e->canvas : nullptr;
}

}  // namespace

// Only enabled canvases above count, so a nested canvas becomes a root while those above it are
// disabled.
bool Canvas::isRootCanvas() const {
    const UISystem& ui = world().Service<UISystem>();
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent()) {
        if (CanvasOn(ui, *o))
            return false;
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    const UISystem& ui = world().Service<UISystem>();
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent()) {
        // The walk goes on after a hit, so the last canvas found is the topmost.
        if (Canvas* c = CanvasOn(ui, *o))
            root = c;
    }
    return *root;
}

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
    const UISystem* ui = object.world().FindService<UISystem>();
    if (!ui)
        return nullptr;  // no canvas was ever enabled in this world
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (Canvas* c = CanvasOn(*ui, *o))
            root = c;
    }
    return root;
}

// The root case works from the screen alone, not from the transform. On a 540 by 960 screen at
// scale 0.5, with no inset, the point (540, 960) becomes (540, 960) canvas units from the centre,
// and CanvasToScreenPoint takes it back.
Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    if (isRootCanvas()) {
        const Area a = ScreenArea();
        const float k = ComputedScaleFactor();
        return {(screen.x - a.x - a.width * 0.5f) / k, (screen.y - a.y - a.height * 0.5f) / k};
    }
    Vec2 local;
    RectUtility::ScreenPointToLocalPointInRectangle(*gameObject().rectTransform(), screen, local);
    return local;
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 p) const {
    if (isRootCanvas()) {
        const Area a = ScreenArea();
        const float k = ComputedScaleFactor();
        return {p.x * k + a.x + a.width * 0.5f, p.y * k + a.y + a.height * 0.5f};
    }
    return RectUtility::WorldToScreenPoint(transform().TransformPoint(Vec3{p, 0}));
}

Vec2 Canvas::CanvasToLocalPoint(const RectTransform& rect, Vec2 canvasPoint) const {
    Vec2 local;
    RectUtility::ScreenPointToLocalPointInRectangle(rect, CanvasToScreenPoint(canvasPoint), local);
    return local;
}

Vec2 Canvas::LocalToCanvasPoint(const RectTransform& rect, Vec2 local) const {
    return ScreenToCanvasPoint(
        RectUtility::WorldToScreenPoint(rect.TransformPoint(Vec3{local, 0})));
}

engine::Rect Canvas::CanvasRectOf(const RectTransform& rect) const {
    const auto corners = RectUtility::GetWorldCorners(rect);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are needed because the rectangle may be turned: a 100 by 100 square at 45
    // degrees has bounds of about 141 by 141.
    for (const Vec3& c : corners) {
        const Vec2 p = ScreenToCanvasPoint(RectUtility::WorldToScreenPoint(c));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Canvas::UpdatePlacement() {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt || !isRootCanvas())
        return;
    const Area a = ScreenArea();
    const float k = ComputedScaleFactor();
    rt->SetRootSize({a.width / k, a.height / k});
    // The centred pivot puts the origin of canvas space mid-area, which the half-size terms in the
    // point conversions count on.
    rt->SetPivot({0.5f, 0.5f});
    const Vec3 centre{a.x + a.width * 0.5f, a.y + a.height * 0.5f, 0};
    if (!rt->parent()) {
        rt->SetLocalPosition(centre);
        rt->SetLocalRotation(Quat::Identity());
        rt->SetLocalScale({k, k, k});
        return;
    }
    // Under a plain object (a window's root, say) the canvas still covers the screen.
    rt->SetRotation(Quat::Identity());
    const Vec3 ps = rt->parent()->lossyScale();
    // Dividing by the parent's scale leaves a world scale of k: for k = 0.5 under a scale of 2,
    // the local scale is 0.25. An axis scaled to almost nothing keeps k, which avoids a division
    // by zero.
    auto divide = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    rt->SetLocalScale({divide(k, ps.x), divide(k, ps.y), divide(k, ps.z)});
    rt->SetPosition(centre);
}

// This only reports the problem: the canvas still registers when enabled, but UpdatePlacement
// returns early without a RectTransform.
void Canvas::Awake() {
    if (!gameObject().rectTransform()) {
        world().log.Error("ui: the Canvas on '{}' needs an interface object (CreateUIObject)",
                          gameObject().Path());
    }
}

void Canvas::OnEnable() {
    world().Service<UISystem>().Register(*this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    if (auto* ui = world().FindService<UISystem>())
        ui->Unregister(*this);
}

}  // namespace breakroom::platform::ui
