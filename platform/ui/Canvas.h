#pragma once
// Canvas: the root of an interface drawn over the screen. It lays its RectTransform over the
// whole screen, in canvas units: by default the reference resolution scaled by the screen's
// shorter side relative to it, so the whole reference fits at any window shape and the canvas
// grows along the other axis (edge-anchored children stay at the screen's edges); or scaled to
// match the screen's width, height or a blend of both. Children are laid out inside it by their
// RectTransforms.
//
// Placement: the canvas object's world position is the centre of the screen and its world
// scale is the scale factor, so every interface object's world position is its screen
// position in pixels. Canvas space is the canvas object's own space: origin at the centre of
// the screen, canvas units. A canvas below another canvas is part of that one's tree.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::ui {

enum class CanvasScaleMode {
    ConstantPixelSize,    // canvas units are pixels times scaleFactor
    ScaleWithScreenSize,  // the reference resolution is scaled to the screen
};

// How ScaleWithScreenSize fits the reference resolution to the screen.
enum class CanvasScreenMatchMode {
    Expand,              // the smaller of the two axes' scales: the whole reference is on screen
    MatchWidthOrHeight,  // matchWidthOrHeight blends the width's and the height's scales
};

class Canvas : public engine::Component {
public:
    static constexpr engine::Vec2 kDefaultReferenceResolution{1080, 1920};
    static constexpr float kDefaultMatchWidthOrHeight = 0;

    // Editor-set fields.
    engine::Vec2 referenceResolution = kDefaultReferenceResolution;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    CanvasScreenMatchMode screenMatchMode = CanvasScreenMatchMode::Expand;
    // With MatchWidthOrHeight: 0 matches the screen's width, 1 its height; between, a blend
    // of the two on a logarithmic scale.
    float matchWidthOrHeight = kDefaultMatchWidthOrHeight;
    // With ConstantPixelSize: pixels per canvas unit.
    float scaleFactor = 1;
    // Root canvases draw in ascending order; a higher one is on top and is hit first.
    int sortingOrder = 0;
    // Sprite pixels per canvas unit at pixelsPerUnit 100 (a sprite's natural size).
    float referencePixelsPerUnit = 100;
    // True: the canvas covers the whole screen, also the strip the UI system keeps at the
    // bottom edge (UISystem::bottomInset); false: it lays itself out above that strip.
    bool ignoreScreenInsets = false;

    // Pixels per canvas unit for the current screen.
    float ComputedScaleFactor() const;
    // Pixels per canvas unit when a reference resolution is scaled to a screen of screenSize
    // pixels (the ScaleWithScreenSize rule); 1 for a reference side of 0 or less.
    static float ReferenceScaleFactor(engine::Vec2 screenSize, engine::Vec2 referenceResolution,
                                      CanvasScreenMatchMode mode, float matchWidthOrHeight);
    // The canvas size in canvas units (the screen size divided by the scale factor).
    engine::Vec2 size() const;

    bool isRootCanvas() const;
    // The topmost canvas above or at this one.
    Canvas& rootCanvas();
    // The root canvas an object is drawn in, or nullptr when it is under none.
    static Canvas* RootCanvasOf(const engine::SceneObject& object);

    engine::Vec2 ScreenToCanvasPoint(engine::Vec2 screen) const;
    engine::Vec2 CanvasToScreenPoint(engine::Vec2 canvasPoint) const;
    // A canvas point to the local point of a rectangle below this canvas, and back.
    engine::Vec2 CanvasToLocalPoint(const engine::RectTransform& rect,
                                    engine::Vec2 canvasPoint) const;
    engine::Vec2 LocalToCanvasPoint(const engine::RectTransform& rect, engine::Vec2 local) const;
    // The bounds of a rectangle below this canvas in canvas space.
    engine::Rect CanvasRectOf(const engine::RectTransform& rect) const;

    // Puts the canvas over the screen: root size, pivot, world position and scale. The UI
    // system calls it for root canvases whenever the screen or a frame changes.
    void UpdatePlacement();

protected:
    // The screen area the canvas covers, in pixels: its lower-left corner and its size.
    struct Area {
        float x = 0, y = 0, width = 0, height = 0;
    };
    Area ScreenArea() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace breakroom::platform::ui
