/*
 * Builds a graphic's mesh from its shape and the object's enabled mesh effects, and keeps the
 * graphic registered with the UISystem while it is enabled.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

Canvas* Graphic::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}

void Graphic::BuildMesh(UIMesh& mesh) const {
    // Cleared first, so a reused mesh carries nothing over and an object without a RectTransform
    // yields an empty one.
    mesh.Clear();
    if (!rectTransform())
        return;
    PopulateMesh(mesh);
    for (const auto& c : gameObject().components()) {
        if (auto* effect = dynamic_cast<const MeshEffect*>(c.get());
            effect && effect->isActiveAndEnabled())
            effect->ModifyMesh(mesh);
    }
}

// Relies on BuildMesh having checked that the RectTransform exists.
void Graphic::PopulateMesh(UIMesh& mesh) const {
    mesh.AddQuad(rectTransform()->rect(), {0, 0, 1, 1}, color);
}

void Graphic::Awake() {
    // Only logs; the component stays.
    if (!rectTransform()) {
        world().log.Error("ui: the {} on '{}' needs an interface object (CreateUIObject)",
                          "graphic", gameObject().Path());
    }
}

void Graphic::OnEnable() {
    world().Service<UISystem>().Register(*this);
}

void Graphic::OnDisable() {
    if (auto* ui = world().FindService<UISystem>())
        ui->Unregister(*this);
}

}  // namespace breakroom::platform::ui
