#pragma once
// UIMesh: the triangles a graphic draws, in its rectangle's local space with its colour baked
// into the vertices. Graphics fill one (Graphic::BuildMesh) and effects on the same object
// rework it; a renderer maps it through the object's world matrix, multiplies the graphic's
// tint and its canvas groups' opacity in, and samples the graphic's texture.
//
// Text meshes are all quads: quad i (vertices 4i to 4i + 3) shows glyphs[i] of the graphic's
// font, with texture coordinates spanning the glyph's box (0 to 1), for the renderer to map
// into its own glyph atlas.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace breakroom::platform::ui {

struct UIVertex {
    engine::Vec2 position;
    engine::Vec2 uv;
    engine::Color color;
};

class UIMesh {
public:
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<char32_t> glyphs;        // text meshes only, one per quad

    void Clear() {
        vertices.clear();
        indices.clear();
        glyphs.clear();
    }
    std::uint32_t AddVertex(engine::Vec2 position, engine::Vec2 uv, engine::Color color) {
        vertices.push_back({position, uv, color});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // A quad over rect with the texture rectangle uv: lower left, upper left, upper right,
    // lower right.
    void AddQuad(const engine::Rect& rect, const engine::Rect& uv, engine::Color color);

    // Puts a copy of the whole mesh underneath it, moved by offset and drawn in color (its
    // alpha times each vertex's own alpha when useGraphicAlpha). Shadows and outlines use it.
    void PrependCopy(engine::Vec2 offset, engine::Color color, bool useGraphicAlpha);
    // The bounds of all vertices; empty at the origin for an empty mesh.
    engine::Rect Bounds() const;
};

}  // namespace breakroom::platform::ui
