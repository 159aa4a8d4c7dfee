#pragma once
// MeshRenderer: draws one of the primitive meshes with its materials. The primitives have the
// sizes physics colliders assume for them, centred on the object's origin:
//   Box       1 m cube
//   Sphere    1 m across
//   Capsule   2 m tall along Y, 1 m across
//   Cylinder  2 m tall along Y, 1 m across
//   Plane     10 x 10 m in the XZ plane, facing +Y
//   Quad      1 x 1 m in the XY plane, facing -Z (towards a camera that looks along +Z)

#include "platform/render/Renderer.h"

namespace breakroom::platform::render {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Renderer {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
};

}  // namespace breakroom::platform::render
