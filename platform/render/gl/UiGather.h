#pragma once
// Turns the interface toolkit's draw list into interface triangles of a RenderList: each
// graphic's mesh mapped to screen pixels, tinted by its canvas groups' opacity, with its
// sprite's texture or, for text, glyphs from a glyph atlas this class keeps (rasterised from
// the label's font on first use, at the size the label shows on screen). A glyph is drawn over
// its rasterised bitmap's own pixel box, its pen on a whole screen pixel when the label is
// neither rotated nor skewed, so text stays crisp and evenly spaced at small sizes.
//
// Interface roots anchored in the 3D world (see UISystem) come first, behind the screen
// canvases: each is centred on the screen point its world position projects to through the
// list's view and projection, at the screen canvases' scale, farthest first, and left out when
// it is not in front of the camera.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/gl/RenderList.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {
class Font;
class Texture;
}  // namespace breakroom::platform::ui

namespace breakroom::platform::render::gl {

class UiGather {
public:
    UiGather();
    // Lays the interface out for a target of width x height pixels and appends it to `list`,
    // whose view and projection place the world-anchored roots (so set them first).
    void Gather(engine::World& world, int width, int height, RenderList& list);

    // The glyph atlas (for tests and tools).
    const Texture& glyphAtlas() const { return *_atlas; }

private:
    void AppendGlyphs(const ui::UIDrawItem& item, const ui::Font* font, int pixelSize,
                      engine::Color tint, float alpha, RenderList& list);
    struct GlyphSlot {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // The bitmap's box in pixels from the pen on the baseline, y up: the glyph's quad is
        // drawn over exactly these pixels, so each texel lands on one screen pixel.
        float left = 0, bottom = 0, width = 0, height = 0;
        engine::Rect box{};  // the outline's box per em (Font::Glyph), kept with the bitmap
        bool empty = true;   // a blank (space) or a glyph that did not fit
    };
    // A world-anchored root where it lands on the screen this frame.
    struct AnchoredRoot {
        engine::RectTransform* root = nullptr;
        float x = 0, y = 0;  // screen pixels
        float depth = 0;     // metres in front of the camera
    };
    const GlyphSlot& Glyph(const ui::Font& font, char32_t codepoint, int pixelSize);
    std::shared_ptr<const Texture> TextureOf(const ui::Texture& texture);
    void GatherWorldAnchored(ui::UISystem& ui, int width, int height, const RenderList& list);
    void Append(const ui::UIDrawItem& item, RenderList& list);

    // Reused each frame.
    std::vector<ui::UIDrawItem> _items;
    std::vector<engine::RectTransform*> _anchoredRoots;
    std::vector<AnchoredRoot> _anchored;
    ui::UIMesh _mesh;
    std::shared_ptr<Texture> _atlas;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    std::map<std::tuple<const ui::Font*, char32_t, int>, GlyphSlot> _glyphs;
    std::unordered_map<const ui::Texture*, std::shared_ptr<Texture>> _textures;
};

}  // namespace breakroom::platform::render::gl
