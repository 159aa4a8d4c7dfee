/*
 * Lays out a label's text on demand and serves the result to both drawing and the layout system.
 * Settings from the derived class and the text form the cache key, so no setter has to mark
 * anything as changed. The label is registered with the UISystem service only while enabled.
 */
#include "platform/ui/TextGraphic.h"

#include "platform/engine/World.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

void TextGraphic::OnEnable() {
    Graphic::OnEnable();
    world().Service<UISystem>().RegisterLayout(*this, this, nullptr, false, nullptr);
}

void TextGraphic::OnDisable() {
    Graphic::OnDisable();
    if (auto* ui = world().FindService<UISystem>())
        ui->UnregisterLayout(*this);
}

void TextGraphic::SetTextOrHide(std::string value) {
    const bool show = !value.empty();
    text = std::move(value);
    // Runs after the text is stored, so code triggered by the activation sees the new text.
    gameObject().SetActive(show);
}

const Font* TextGraphic::resolvedFont() const {
    if (const Font* f = font.Get())
        return f;
    // The fallback is remembered once found; while there is none, each call searches again.
    if (!_fallbackFont)
        _fallbackFont = world().resources.FindFirst<Font>();
    return _fallbackFont.Get();
}

const TextLayoutResult& TextGraphic::Cached(Cache& cache, const TextLayoutSettings& s) const {
    if (!cache.valid || cache.settings != s || cache.text != text) {
        cache.result = LayoutText(text, s);
        cache.text = text;
        cache.settings = s;
        cache.valid = true;
    }
    // The reference points into the cache, so the next layout with other inputs overwrites what it
    // shows.
    return cache.result;
}

const TextLayoutResult& TextGraphic::Layout() const {
    return Cached(_layout, Settings());
}

engine::Vec2 TextGraphic::preferredSize() const {
    TextLayoutSettings s = Settings();
    // The wrapped and unwrapped layouts have a slot each; sharing one would lay the text out again
    // at every switch between them. The height counts lines cut by truncation too, because
    // LayoutText sizes the block before cutting.
    const float height = Cached(_layout, s).size.y;
    s.wrap = false;
    s.truncate = false;
    s.box = {};
    return {Cached(_unwrapped, s).size.x, height};
}

float TextGraphic::LayoutPreferredSize(int axis) const {
    const engine::Vec2 p = preferredSize();
    return axis == 0 ? p.x : p.y;
}

void TextGraphic::PopulateMesh(UIMesh& mesh) const {
    for (const LaidGlyph& g : Layout().glyphs) {
        mesh.AddQuad(g.quad, {0, 0, 1, 1}, g.color);
        mesh.glyphs.push_back(g.codepoint);
    }
}

}  // namespace breakroom::platform::ui
