#pragma once
// Graphic: the base of everything an interface draws and hit-tests (images, texts, the ring).
// It fills its RectTransform's rectangle; hit-testing finds the topmost graphic under a point
// (see UIInput). One graphic per object.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UIMesh.h"

namespace breakroom::platform::ui {

class Canvas;
class Texture;

class Graphic : public engine::Component {
public:
    // Editor-set fields.
    engine::Color color = engine::Color::White();
    // Whether hit-testing considers this graphic; off for decoration that must not take taps.
    bool raycastTarget = true;

    // A run-time tint over the colour, set by controls (pressed and disabled colours) and
    // toggles (check marks); white by default. The renderer draws color × tint × the canvas
    // groups' opacity.
    engine::Color tint() const { return _tint; }
    void SetTint(engine::Color tint) { _tint = tint; }
    engine::Color drawColor() const { return color * _tint; }

    engine::RectTransform* rectTransform() const { return gameObject().rectTransform(); }
    // The root canvas this graphic draws in, or nullptr.
    Canvas* canvas() const;
    virtual const Texture* mainTexture() const { return nullptr; }

    // The mesh in the rectangle's local space, with every enabled effect on the object applied
    // in component order.
    void BuildMesh(UIMesh& mesh) const;
    // Whether a point of the rectangle (local space) takes a hit, once hit-testing found the
    // rectangle under it. The ring refines it to its band.
    virtual bool IsRaycastLocationValid(engine::Vec2 /*local*/) const { return true; }

protected:
    // A quad over the rectangle in the colour; graphics replace it with their own shape.
    virtual void PopulateMesh(UIMesh& mesh) const;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color _tint = engine::Color::White();
};

}  // namespace breakroom::platform::ui
