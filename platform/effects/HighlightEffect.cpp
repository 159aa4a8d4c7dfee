#include "platform/effects/HighlightEffect.h"

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/ShaderProperty.h"

namespace breakroom::platform::effects {

namespace {
int OutlineWidthId() {
    static const int id = render::ShaderProperty::ToID("_OutlineWidth");
    return id;
}
int OutlineColorId() {
    static const int id = render::ShaderProperty::ToID("_OutlineColor");
    return id;
}
}  // namespace

void HighlightEffect::SetHighlighted(bool on) {
    highlighted = on;
    Apply();
}

void HighlightEffect::LateUpdate() {
    if (highlighted != _applied)
        Apply();
}

void HighlightEffect::Apply() {
    _applied = highlighted;
    bool show = highlighted && isActiveAndEnabled();
    _shown = show;
    render::MaterialPropertyBlock block;
    for (render::Renderer* r : gameObject().GetComponentsInChildren<render::Renderer>(true)) {
        r->GetPropertyBlock(block);
        block.SetFloat(OutlineWidthId(), show ? outlineWidth : 0.0f);
        block.SetColor(OutlineColorId(), outlineColor);
        r->SetPropertyBlock(block);
    }
}

}  // namespace breakroom::platform::effects
