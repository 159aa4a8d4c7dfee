#include "platform/render/gl/UiGather.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Texture.h"

namespace breakroom::platform::render::gl {

using namespace engine;

namespace {
constexpr int kAtlasSize = 1024;
std::uint64_t g_nextTextureId = 1ull << 40;  // apart from ids other layers hand out
}  // namespace

UiGather::UiGather() : _atlas(std::make_shared<Texture>()) {
    _atlas->id = g_nextTextureId++;
    _atlas->width = kAtlasSize;
    _atlas->height = kAtlasSize;
    _atlas->rgba.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    // White ink everywhere: glyph coverage lives in alpha, so the label's colour tints it.
    for (std::size_t i = 0; i < _atlas->rgba.size(); i += 4)
        _atlas->rgba[i] = _atlas->rgba[i + 1] = _atlas->rgba[i + 2] = 255;
}

const UiGather::GlyphSlot& UiGather::Glyph(const ui::Font& font, char32_t codepoint,
                                           int pixelSize) {
    auto key = std::make_tuple(&font, codepoint, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end())
        return it->second;
    GlyphSlot slot;
    ui::GlyphBitmap bmp = font.Rasterize(codepoint, static_cast<float>(pixelSize));
    if (bmp.width > 0 && bmp.height > 0 && bmp.width < kAtlasSize && bmp.height < kAtlasSize) {
        if (_penX + bmp.width + 1 >= kAtlasSize) {
            _penX = 1;
            _penY += _rowHeight + 1;
            _rowHeight = 0;
        }
        if (_penY + bmp.height + 1 < kAtlasSize) {
            for (int y = 0; y < bmp.height; ++y) {
                for (int x = 0; x < bmp.width; ++x) {
                    std::size_t dst = (static_cast<std::size_t>(_penY + y) * kAtlasSize +
                                       static_cast<std::size_t>(_penX + x)) *
                                      4;
                    _atlas->rgba[dst + 3] = bmp.coverage[static_cast<std::size_t>(y) *
                                                             static_cast<std::size_t>(bmp.width) +
                                                         static_cast<std::size_t>(x)];
                }
            }
            slot.u0 = static_cast<float>(_penX) / kAtlasSize;
            slot.v0 = static_cast<float>(_penY) / kAtlasSize;
            slot.u1 = static_cast<float>(_penX + bmp.width) / kAtlasSize;
            slot.v1 = static_cast<float>(_penY + bmp.height) / kAtlasSize;
            slot.left = static_cast<float>(bmp.offsetX);
            slot.bottom = static_cast<float>(-(bmp.offsetY + bmp.height));
            slot.width = static_cast<float>(bmp.width);
            slot.height = static_cast<float>(bmp.height);
            slot.box = font.Glyph(codepoint).box;
            slot.empty = false;
            _penX += bmp.width + 1;
            _rowHeight = std::max(_rowHeight, bmp.height);
            ++_atlas->version;
        }
    }
    return _glyphs.emplace(key, slot).first->second;
}

std::shared_ptr<const Texture> UiGather::TextureOf(const ui::Texture& texture) {
    auto& slot = _textures[&texture];
    if (!slot) {
        slot = std::make_shared<Texture>();
        slot->id = g_nextTextureId++;
        slot->width = texture.width();
        slot->height = texture.height();
        slot->rgba = texture.pixels();
    }
    return slot;
}

void UiGather::Gather(World& world, int width, int height, RenderList& list) {
    auto& ui = world.Service<ui::UISystem>();
    ui.SetScreenSize({width, height});
    ui.UpdateCanvases();
    ui.UpdateLayouts();
    GatherWorldAnchored(ui, width, height, list);
    for (const ui::UIDrawItem& item : _items)
        Append(item, list);
    ui.CollectDrawList(_items);
    for (const ui::UIDrawItem& item : _items)
        Append(item, list);
}

void UiGather::GatherWorldAnchored(ui::UISystem& ui, int width, int height,
                                   const RenderList& list) {
    _items.clear();
    ui.CollectWorldAnchoredRoots(_anchoredRoots);
    if (_anchoredRoots.empty())
        return;
    const Mat4 viewProjection = list.projection * list.view;
    _anchored.clear();
    for (RectTransform* root : _anchoredRoots) {
        const Vec3 p = root->position();
        // The view looks down -z; anything at or behind the camera's plane has no place on
        // the screen (a perspective projection would mirror it).
        const float depth = -list.view.MultiplyPoint(p).z;
        const Vec4 clip = viewProjection.Multiply({p.x, p.y, p.z, 1});
        if (!(depth > 0) || !(clip.w > 0))
            continue;
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        _anchored.push_back({root, x, y, depth});
    }
    // Farthest first, so a nearer tag covers a farther one. Insertion sort: stable, no buffer,
    // and there are few.
    for (std::size_t i = 1; i < _anchored.size(); ++i) {
        const AnchoredRoot a = _anchored[i];
        std::size_t j = i;
        for (; j > 0 && _anchored[j - 1].depth < a.depth; --j)
            _anchored[j] = _anchored[j - 1];
        _anchored[j] = a;
    }
    // The root's own scale counts (a tag may grow in or shrink away); its rotation and the 3D
    // objects above it do not: the overlay faces the screen at the canvases' scale.
    const float k = ui.ScreenScaleFactor();
    for (const AnchoredRoot& a : _anchored) {
        const Vec3 s = a.root->localScale();
        ui.AppendDrawList(*a.root, Mat4::TRS({a.x, a.y, 0}, Quat::Identity(), s * k), _items);
    }
}

void UiGather::AppendGlyphs(const ui::UIDrawItem& item, const ui::Font* font, int pixelSize,
                            Color tint, float alpha, RenderList& list) {
    const Mat4& m = item.localToScreen;
    // Whole-pixel pens only where local axes stay screen axes (no rotation or skew).
    const float sx = m.m[0][0], sy = m.m[1][1];
    const bool axisAligned = std::abs(m.m[1][0]) <= 1e-4f * std::abs(sx) &&
                             std::abs(m.m[0][1]) <= 1e-4f * std::abs(sy) && sx != 0 && sy != 0;
    // Each quad of a text mesh is one glyph's inked box, vertices in AddQuad's order (lower
    // left, upper left, upper right, lower right); effects add offset copies of whole quads.
    for (std::size_t q = 0; q * 4 + 3 < _mesh.vertices.size(); ++q) {
        const ui::UIVertex* v = &_mesh.vertices[q * 4];
        const char32_t cp = q < _mesh.glyphs.size() ? _mesh.glyphs[q] : U' ';
        const GlyphSlot& slot = font ? Glyph(*font, cp, pixelSize) : GlyphSlot{};
        Vec2 lo = v[0].position, hi = v[2].position;
        if (!slot.empty) {
            // The quad is the outline's box scaled to the glyph's size; from it, the pen and
            // the glyph's size in local units, then the bitmap's pixel box around the pen.
            const Rect& box = slot.box;
            const float em = box.width > 0 ? (hi.x - lo.x) / box.width : 0;
            if (em > 0 && pixelSize > 0) {
                const float unit = em / static_cast<float>(pixelSize);  // local units per pixel
                Vec2 pen{lo.x - box.x * em, lo.y - box.y * em};
                if (axisAligned) {
                    const Vec3 screen = m.MultiplyPoint({pen.x, pen.y, 0});
                    pen.x += (std::round(screen.x) - screen.x) / sx;
                    pen.y += (std::round(screen.y) - screen.y) / sy;
                }
                lo = {pen.x + slot.left * unit, pen.y + slot.bottom * unit};
                hi = {lo.x + slot.width * unit, lo.y + slot.height * unit};
            }
        }
        const Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
        const float us[4] = {slot.u0, slot.u0, slot.u1, slot.u1};
        const float vs[4] = {slot.v1, slot.v0, slot.v0, slot.v1};
        for (int k = 0; k < 4; ++k) {
            const Vec3 p = m.MultiplyPoint({corners[k].x, corners[k].y, 0});
            Color c = v[k].color * tint;
            c.a = slot.empty ? 0 : c.a * alpha;
            list.uiVertices.push_back({p.x, p.y, us[k], vs[k], c});
        }
    }
}

void UiGather::Append(const ui::UIDrawItem& item, RenderList& list) {
    const ui::Graphic& g = *item.graphic;
    _mesh.Clear();
    g.BuildMesh(_mesh);
    if (_mesh.indices.empty())
        return;
    const Color tint = g.tint();  // the graphic's colour is already in its vertices
    const float alpha = item.alpha;
    const auto* text = dynamic_cast<const ui::TextGraphic*>(&g);
    const ui::Font* font = text ? text->resolvedFont() : nullptr;
    std::shared_ptr<const Texture> texture;
    if (text) {
        texture = _atlas;
    } else if (const ui::Texture* t = g.mainTexture()) {
        texture = TextureOf(*t);
    }
    // The size a label shows on screen, for its glyphs.
    int pixelSize = 0;
    if (text) {
        float units = 14;
        if (auto* plain = dynamic_cast<const ui::Text*>(text))
            units = static_cast<float>(plain->fontSize);
        if (auto* rich = dynamic_cast<const ui::TextLabel*>(text))
            units = rich->fontSize;
        Vec3 up = item.localToScreen.MultiplyVector({0, 1, 0});
        pixelSize = std::clamp(static_cast<int>(std::lround(units * up.Magnitude())), 4, 256);
    }
    const auto base = static_cast<std::uint32_t>(list.uiVertices.size());
    if (text) {
        AppendGlyphs(item, font, pixelSize, tint, alpha, list);
    } else {
        for (const ui::UIVertex& v : _mesh.vertices) {
            const Vec3 p = item.localToScreen.MultiplyPoint({v.position.x, v.position.y, 0});
            Color c = v.color * tint;
            c.a *= alpha;
            list.uiVertices.push_back({p.x, p.y, v.uv.x, 1 - v.uv.y, c});  // UI v is up
        }
    }
    UiBatch batch;
    batch.texture = texture;
    batch.first = static_cast<std::uint32_t>(list.uiIndices.size());
    for (std::uint32_t idx : _mesh.indices)
        list.uiIndices.push_back(base + idx);
    batch.count = static_cast<std::uint32_t>(_mesh.indices.size());
    if (item.clipped) {
        batch.clipped = true;
        batch.clipX = item.clip.x;
        batch.clipY = item.clip.y;
        batch.clipWidth = item.clip.width;
        batch.clipHeight = item.clip.height;
    }
    // Joins the previous batch when nothing tells them apart.
    if (!list.uiBatches.empty()) {
        UiBatch& last = list.uiBatches.back();
        if (last.texture == batch.texture && !last.clipped && !batch.clipped &&
            last.first + last.count == batch.first) {
            last.count += batch.count;
            return;
        }
    }
    list.uiBatches.push_back(std::move(batch));
}

}  // namespace breakroom::platform::render::gl
