#pragma once
// Shadow: a drop shadow under the graphic on the same object: a copy of its mesh moved by
// effectDistance and drawn in effectColor beneath it. Outline derives from it, so asking an
// object for its Shadow also finds an outline.

#include "platform/engine/Math.h"
#include "platform/ui/MeshEffect.h"

namespace breakroom::platform::ui {

class Shadow : public MeshEffect {
public:
    // Editor-set fields.
    engine::Color effectColor{0, 0, 0, 0.5f};
    engine::Vec2 effectDistance{1, -1};  // canvas units
    // The copy's alpha is effectColor's times the graphic's own (so it fades with it).
    bool useGraphicAlpha = true;

    void ModifyMesh(UIMesh& mesh) const override;
};

}  // namespace breakroom::platform::ui
