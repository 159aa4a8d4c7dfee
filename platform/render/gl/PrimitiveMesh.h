#pragma once
// Triangle meshes of the primitive shapes, unit-sized and centred like a game engine's
// built-in ones: box 1x1x1, sphere of diameter 1, capsule 1 wide and 2 tall, cylinder 1 wide and
// 2 tall, plane 10x10 facing up, quad 1x1 facing -Z.

#include <vector>

#include "platform/render/gl/RenderList.h"

namespace breakroom::platform::render::gl {

struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
};

std::vector<Vertex> MakePrimitive(PrimitiveKind kind);

// The flat primitives (plane, quad): one-sided sheets with no inside.
inline bool IsSheet(PrimitiveKind kind) {
    return kind == PrimitiveKind::Plane || kind == PrimitiveKind::Quad;
}

// Which way a vertex moves when the mesh grows into its outline hull, and how far per unit of
// outline width. Every vertex at one position moves the same way (the mean of the distinct
// normals there), so hard edges (a box's) open no cracks; the distance is stretched so that
// each face there still moves out by the full width (a box grows into a box). A sheet grows
// in its own plane instead, each edge outwards by the width.
struct OutlineDirection {
    float dx, dy, dz;
    float scale;
};
std::vector<OutlineDirection> MakeOutlineDirections(PrimitiveKind kind,
                                                    const std::vector<Vertex>& vertices);

}  // namespace breakroom::platform::render::gl
