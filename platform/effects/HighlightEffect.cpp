/*
 * Writes an outline's width and colour into the renderers' property blocks when the requested
 * state changes. SetHighlighted and the enable hooks apply it directly; LateUpdate catches direct
 * writes to the field by comparing it with the value last applied.
 */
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
    // Records the request, not what is shown; otherwise a highlighted but disabled effect would
    // look like a pending change.
    _applied = highlighted;
    bool show = highlighted && isActiveAndEnabled();
    _shown = show;
    // The list and the block are reused: the enemy's ball is lit and put out on every throw.
    _renderers.clear();
    gameObject().GetComponentsInChildren(_renderers, true);
    for (render::Renderer* r : _renderers) {
        // Each block is read before it is written back, which keeps the renderer's other values.
        r->GetPropertyBlock(_block);
        _block.SetFloat(OutlineWidthId(), show ? outlineWidth : 0.0f);
        _block.SetColor(OutlineColorId(), outlineColor);
        r->SetPropertyBlock(_block);
    }
}

}  // namespace breakroom::platform::effects
