#pragma once
// What one frame draws, gathered from the world before drawing: the camera, the light, meshes
// (with their outlines), lines, particles and the interface on top. The renderer draws a RenderList
// and knows nothing else of the world, so gathering and drawing can be tested apart.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace breakroom::platform::render::gl {

using engine::Color;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

enum class PrimitiveKind : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct MeshDraw {
    PrimitiveKind mesh = PrimitiveKind::Box;
    Mat4 model;
    Color color = Color::White();
    Color emission = Color::Black();
    // An outline of this width in world units (0: none), drawn in one flat colour around the
    // mesh's silhouette.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
};

// A polyline drawn as a ribbon facing the camera, `width` in world units.
struct LineDraw {
    std::vector<Vec3> points;
    float width = 0.05f;
    Color color = Color::White();
};

// One live particle, drawn as a soft round sprite facing the camera. `size` is its diameter in
// world units; positions are in world space.
struct ParticleDraw {
    Vec3 position;
    float size = 1;
    Color color = Color::White();
};

// An RGBA8 picture the interface draws from (sprites, glyph atlases). Identified by `id` so the
// renderer uploads each once; bump `version` when the pixels change.
struct Texture {
    std::uint64_t id = 0;
    std::uint32_t version = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A rectangle of the interface in screen pixels (origin bottom-left), optionally textured.
struct UiQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color = Color::White();
    std::shared_ptr<const Texture> texture;  // null: a plain colour
};

// A vertex of the interface's triangles, in screen pixels (origin bottom-left). Texture rows
// are stored top first, so v = 0 is the top of the picture.
struct UiVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color color = Color::White();
};

// A run of interface triangles with one texture, optionally clipped to a screen rectangle.
struct UiBatch {
    std::shared_ptr<const Texture> texture;  // null: plain colour
    std::uint32_t first = 0;                 // into uiIndices
    std::uint32_t count = 0;                 // indices
    bool clipped = false;
    float clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
};

struct RenderList {
    Mat4 view;
    Mat4 projection;
    Vec3 cameraPosition;
    Color clearColor{0.2f, 0.22f, 0.26f, 1};
    Color ambient{0.35f, 0.35f, 0.4f, 1};
    Vec3 lightDirection{-0.4f, -1.0f, -0.3f};  // the way the light travels
    Color lightColor{0.9f, 0.88f, 0.82f, 1};
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    // Every particle of every playing system, in no order (the renderer sorts them).
    std::vector<ParticleDraw> particles;
    // The interface: its triangles first, then the quads, all over the 3D content, in order.
    std::vector<UiVertex> uiVertices;
    std::vector<std::uint32_t> uiIndices;
    std::vector<UiBatch> uiBatches;
    std::vector<UiQuad> ui;

    void Clear() {
        meshes.clear();
        lines.clear();
        particles.clear();
        uiVertices.clear();
        uiIndices.clear();
        uiBatches.clear();
        ui.clear();
    }
};

}  // namespace breakroom::platform::render::gl
