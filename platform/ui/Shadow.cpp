#include "platform/ui/Shadow.h"

#include "platform/ui/Outline.h"

namespace breakroom::platform::ui {

namespace {

// Appends src to dst moved by offset; recoloured to color unless color is nullptr.
void Append(const UIMesh& src, UIMesh& dst, engine::Vec2 offset, const engine::Color* color,
            bool useGraphicAlpha) {
    const auto base = static_cast<std::uint32_t>(dst.vertices.size());
    for (const UIVertex& v : src.vertices) {
        engine::Color c = v.color;
        if (color) {
            c = *color;
            if (useGraphicAlpha)
                c.a = color->a * v.color.a;
        }
        dst.vertices.push_back({v.position + offset, v.uv, c});
    }
    for (std::uint32_t i : src.indices)
        dst.indices.push_back(i + base);
    dst.glyphs.insert(dst.glyphs.end(), src.glyphs.begin(), src.glyphs.end());
}

}  // namespace

void Shadow::ModifyMesh(UIMesh& mesh) const {
    mesh.PrependCopy(effectDistance, effectColor, useGraphicAlpha);
}

void Outline::ModifyMesh(UIMesh& mesh) const {
    // Four copies of the graphic alone (not of each other), then the graphic on top.
    const UIMesh original = std::move(mesh);
    mesh.Clear();
    const engine::Vec2 d = effectDistance;
    for (const engine::Vec2 o : {engine::Vec2{d.x, d.y}, engine::Vec2{d.x, -d.y},
                                 engine::Vec2{-d.x, d.y}, engine::Vec2{-d.x, -d.y}})
        Append(original, mesh, o, &effectColor, useGraphicAlpha);
    Append(original, mesh, {}, nullptr, false);
}

}  // namespace breakroom::platform::ui
