#pragma once
// Draws a world: gathers what its main camera sees (mesh renderers with the outlines their
// "_OutlineWidth" and "_OutlineColor" ask for, line renderers, the live particles of active
// particle systems, the first directional light, the ambient light, the interface, the
// scene-transition overlay) into a RenderList, then draws it with the GlRenderer.
// Gathering reuses its buffers, so a steady frame allocates nothing for the list itself.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/UiGather.h"

namespace breakroom::platform::character {
class FigurePart;
}
namespace breakroom::platform::particles {
class ParticleSystem;
}
namespace breakroom::platform::vscript {
class FadeOverlay;
}

namespace breakroom::platform::render::gl {

class WorldRenderer {
public:
    // Adds what another layer draws (the interface) to the list, after the world's 3D content.
    using Overlay = std::function<void(engine::World&, RenderList&, int width, int height)>;

    explicit WorldRenderer(std::unique_ptr<GlRenderer> renderer) : _renderer(std::move(renderer)) {}

    void AddOverlay(Overlay overlay) { _overlays.push_back(std::move(overlay)); }

    // Fills `list` from the world for a target of width x height pixels.
    void Gather(engine::World& world, int width, int height, RenderList& list);
    // Gathers and draws into the bound framebuffer.
    void Draw(engine::World& world, int width, int height);
    // Gathers and draws offscreen, returning the pixels.
    Image DrawToImage(engine::World& world, int width, int height);
    // The same into `out`, reusing its pixel buffer.
    void DrawToImage(engine::World& world, int width, int height, Image& out);

    GlRenderer& renderer() { return *_renderer; }
    const RenderList& lastList() const { return _list; }

private:
    std::unique_ptr<GlRenderer> _renderer;
    std::vector<Overlay> _overlays;
    UiGather _ui;
    std::vector<character::FigurePart*> _figures;  // reused each frame
    std::vector<vscript::FadeOverlay*> _fades;
    std::vector<particles::ParticleSystem*> _particleSystems;
    RenderList _list;
};

}  // namespace breakroom::platform::render::gl
