/*
 * Mesh operations that keep the vertex, index and glyph arrays in step. New geometry goes through
 * AddVertex and AddTriangle, while PrependCopy doubles all three arrays at once.
 */
#include "platform/ui/UIMesh.h"

#include <algorithm>

namespace breakroom::platform::ui {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// AddVertex returns the index of the first corner and the other three follow it, so i to i + 3
// name the corners and both triangles share the diagonal from i to i + 2.
void UIMesh::AddQuad(const Rect& r, const Rect& uv, Color color) {
    const auto i = AddVertex({r.x, r.y}, {uv.x, uv.y}, color);
    AddVertex({r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, color);
    AddVertex({r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, color);
    AddVertex({r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, color);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i + 2, i + 3, i);
}

// The copy takes the low vertex numbers, so the old indices now draw it first and a second set,
// raised by n, draws the original over it. One quad's 0 1 2 2 3 0 is followed by 4 5 6 6 7 4.
void UIMesh::PrependCopy(Vec2 offset, Color color, bool useGraphicAlpha) {
    const std::size_t n = vertices.size();
    const auto shift = static_cast<std::uint32_t>(n);
    std::vector<UIVertex> merged;
    merged.reserve(n * 2);
    for (const UIVertex& v : vertices) {
        Color c = color;
        if (useGraphicAlpha)
            c.a = color.a * v.color.a;
        merged.push_back({v.position + offset, v.uv, c});
    }
    merged.insert(merged.end(), vertices.begin(), vertices.end());
    vertices = std::move(merged);

    const std::size_t m = indices.size();
    indices.resize(m * 2);
    for (std::size_t i = 0; i < m; ++i)
        indices[m + i] = indices[i] + shift;

    const std::size_t g = glyphs.size();
    glyphs.resize(g * 2);
    // Both halves need the same glyphs, since quad i looks up glyphs[i].
    std::copy_n(glyphs.begin(), g, glyphs.begin() + static_cast<std::ptrdiff_t>(g));
}

Rect UIMesh::Bounds() const {
    if (vertices.empty())
        return {};
    // Starting from a vertex and not from zero keeps the origin out of the bounds of a mesh that
    // lies away from it.
    Vec2 lo = vertices[0].position, hi = lo;
    for (const UIVertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace breakroom::platform::ui
