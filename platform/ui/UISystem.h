#pragma once
// UISystem is the interface toolkit's per-world state: the screen size the host reports, the
// root canvases, and the registry of interface components by scene object that hit-testing,
// drawing and layout read. It keeps each canvas placed over the screen and rebuilds automatic
// layouts once per frame, before drawing. Made on first use: world.Service<UISystem>().
//
// An interface object whose parent is a plain 3D object, with no canvas above it (a name tag
// over a character, say), is a world-anchored root: it is laid out like a canvas's tree, but
// drawn only by a renderer that places it on the screen (CollectWorldAnchoredRoots,
// AppendDrawList); pointers do not reach it.
//
// Screen points are pixels with the origin at the lower-left corner of the screen and y up.
// Hosts whose windows count y downwards flip it before handing points in.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/ui/detail/PointerTable.h"

namespace breakroom::platform::ui {

class Canvas;
class CanvasGroup;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class RectMask;

// One graphic to draw, as UISystem::CollectDrawList gives it.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;    // the root canvas it draws in; nullptr: a world-anchored root
    engine::Mat4 localToScreen;  // its rectangle's local space to screen pixels
    engine::Rect rect{};         // its rectangle, local space
    float alpha = 1;             // the canvas groups' combined opacity
    bool clipped = false;        // a rect mask above it clips it to clip
    engine::Rect clip{};         // screen pixels
};

// The drawable area in pixels. The default matches the usual portrait reference resolution.
struct ScreenSize {
    int width = 1080;
    int height = 1920;
    constexpr bool operator==(const ScreenSize&) const = default;
};

class UISystem final : public engine::WorldService {
public:
    explicit UISystem(engine::World& world);

    engine::World& world() const { return *_world; }

    ScreenSize screenSize() const { return _screen; }
    // Sizes of 0 or less are refused (logged) and the last size is kept.
    void SetScreenSize(ScreenSize size);
    // Pixels at the bottom edge of the screen that something drawn over the interface (an
    // advert's banner) keeps for itself: root canvases lay themselves out over the rest,
    // unless they cover the whole screen (Canvas::ignoreScreenInsets). Held to 0..height-1.
    int bottomInset() const { return _bottomInset; }
    void SetBottomInset(int pixels);

    // Root canvases, in drawing order: the last one is on top (ascending sorting order,
    // then the order they were enabled in).
    std::span<Canvas* const> rootCanvases();
    // Places every root canvas over the screen now (pointer handling and drawing do it too).
    void UpdateCanvases();
    // Rebuilds every automatic layout now: each enabled layout group and size fitter that is
    // not itself driven by a layout group above it is rebuilt as a root.
    void UpdateLayouts();
    // Every active, enabled graphic under the root canvases, back to front. A renderer calls
    // UpdateCanvases and UpdateLayouts first (OnDraw does both).
    void CollectDrawList(std::vector<UIDrawItem>& out);

    // The world-anchored roots that have an active, enabled graphic at or below them, in the
    // order their first such graphic was enabled. Fills out (cleared first).
    void CollectWorldAnchoredRoots(std::vector<engine::RectTransform*>& out);
    // Appends the active, enabled graphics at and below root, back to front, with root's local
    // space mapped to screen pixels by rootToScreen in place of its own transform.
    void AppendDrawList(engine::RectTransform& root, const engine::Mat4& rootToScreen,
                        std::vector<UIDrawItem>& out);
    // Pixels per canvas unit of the screen canvases, for interface drawn at their scale
    // outside them: the first root canvas's in drawing order, else what a canvas with the
    // default settings (the default reference resolution, matched by width) would use.
    float ScreenScaleFactor();

    // What the registry knows of one scene object. Components register while enabled.
    struct NodeEntry {
        Canvas* canvas = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        int groupCount = 0;  // more than one group on the object: read them all
        int maskCount = 0;   // enabled rect masks on the object
        bool HasAny() const { return canvas || graphic || group || layoutGroup || maskCount > 0; }
    };
    const NodeEntry* Find(const engine::SceneObject& object) const { return _nodes.Find(&object); }

    // The components of one object that take part in automatic layout, registered while enabled
    // (the toolkit's own do it themselves; a component of another module that implements the
    // layout interfaces calls RegisterLayout from its OnEnable and UnregisterLayout from its
    // OnDisable). Layout reads this instead of testing every component's type.
    struct LayoutParticipant {
        engine::Component* component = nullptr;
        ILayoutElement* element = nullptr;
        ILayoutController* controller = nullptr;  // self controllers are flagged
        bool selfController = false;
        ILayoutIgnorer* ignorer = nullptr;
    };
    struct LayoutEntry {
        static constexpr int kMax = 4;
        LayoutParticipant items[kMax];
        int count = 0;
    };
    const LayoutEntry* FindLayout(const engine::SceneObject& object) const {
        return _layout.Find(&object);
    }
    void RegisterLayout(engine::Component& component, ILayoutElement* element,
                        ILayoutController* controller, bool selfController,
                        ILayoutIgnorer* ignorer);
    void UnregisterLayout(engine::Component& component);

    // Registration, called by the components themselves from OnEnable and OnDisable.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Graphic& graphic);
    void Unregister(Graphic& graphic);
    void Register(CanvasGroup& group);
    void Unregister(CanvasGroup& group);
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    void Register(ContentSizeFitter& fitter);
    void Unregister(ContentSizeFitter& fitter);
    void Register(RectMask& mask);
    void Unregister(RectMask& mask);

    // Frame hooks: canvases follow the screen before input; layouts and canvases are brought
    // up to date before anything draws.
    void OnInput() override;
    void OnDraw() override;

private:
    void Forget(const engine::SceneObject& object);

    engine::World* _world;
    ScreenSize _screen{};
    int _bottomInset = 0;
    std::vector<Canvas*> _canvases;   // every enabled canvas, in enabling order
    std::vector<Canvas*> _roots;      // the root ones, in drawing order (rebuilt on each ask)
    std::vector<Graphic*> _graphics;  // the drawing graphic of each object, enabling order
    detail::PointerTable<NodeEntry> _nodes;
    detail::PointerTable<LayoutEntry> _layout;
    std::vector<engine::Component*> _layoutControllers;  // groups and fitters, enabling order
    std::vector<engine::RectTransform*> _layoutRoots;    // scratch for UpdateLayouts
    std::vector<int> _layoutDepths;
};

}  // namespace breakroom::platform::ui
