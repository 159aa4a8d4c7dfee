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

}  // namespace breakroom::platform::render::gl
