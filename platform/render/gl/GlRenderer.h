#pragma once
// Draws a RenderList with OpenGL ES 3.0: lit meshes (one directional light, ambient, emission)
// with their outlines (each mesh's hull grown by the width, front faces culled, in the outline
// colour, drawn just before the mesh), camera-facing line ribbons, particles (soft round sprites
// facing the camera, alpha-blended far to near after the meshes), then the interface quads over
// everything. Needs a current context (a window's or an OffscreenContext). Buffers are reused from
// frame to frame.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/render/gl/RenderList.h"

namespace breakroom::platform::render::gl {

// Pixels read back from a frame: RGBA8, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class GlRenderer {
public:
    // Compiles the shaders and uploads the primitive meshes; an error saying what failed.
    static engine::Result<std::unique_ptr<GlRenderer>> Create();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws into the bound framebuffer, whose size is width x height pixels.
    void Draw(const RenderList& list, int width, int height);

    // Draws into an offscreen framebuffer of the size and reads it back.
    Image DrawToImage(const RenderList& list, int width, int height);
    // The same into `out`, reusing its pixel buffer (no allocation once it is big enough).
    void DrawToImage(const RenderList& list, int width, int height, Image& out);

    std::size_t DrawCallsLastFrame() const { return _drawCalls; }

private:
    GlRenderer() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::size_t _drawCalls = 0;
};

// PNG files of images (stb).
engine::Result<void> WritePng(const std::string& path, const Image& image);
engine::Result<Image> ReadPng(const std::string& path);

// The largest difference of any channel of any pixel, and how many pixels differ by more than
// `tolerance` in some channel. Images of different sizes differ everywhere.
struct ImageDifference {
    int maxChannelDelta = 0;
    std::size_t pixelsOver = 0;
};
ImageDifference CompareImages(const Image& a, const Image& b, int tolerance);

}  // namespace breakroom::platform::render::gl
