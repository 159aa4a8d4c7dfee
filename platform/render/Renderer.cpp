/*
 * Manages a renderer's material slots, its private material copy and its place in the
 * RenderRegistry. The first slot decides what is drawn, and the property block is asked before it.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderRegistry.h"

namespace breakroom::platform::render {

Renderer::~Renderer() = default;

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get();
}

void Renderer::SetSharedMaterial(Material* m) {
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back();
    sharedMaterials.front() = engine::Ref<Material>(m);
}

// A copy may still exist while another material fills the first slot, so both are compared.
bool Renderer::hasOwnMaterial() const {
    return _ownMaterial && sharedMaterial() == _ownMaterial.get();
}

Material* Renderer::material() {
    if (hasOwnMaterial())
        return _ownMaterial.get();
    Material* shared = sharedMaterial();
    if (!shared)
        return nullptr;
    auto copy = std::make_unique<Material>(*shared);
    // The slot must point at the new copy before the old one is destroyed below.
    SetSharedMaterial(copy.get());
    // An earlier copy that was replaced goes now; refs to it read empty.
    _ownMaterial = std::move(copy);
    return _ownMaterial.get();
}

// HasColor is asked first because GetColor's default could not be told from a block value that is
// fully transparent.
Color Renderer::ResolveColor(int id) const {
    if (_block.HasColor(id))
        return _block.GetColor(id);
    const Material* m = sharedMaterial();
    return m ? m->GetColor(id) : Color::Clear();
}

float Renderer::ResolveFloat(int id) const {
    if (_block.HasFloat(id))
        return _block.GetFloat(id);
    const Material* m = sharedMaterial();
    return m ? m->GetFloat(id) : 0.0f;
}

void Renderer::OnEnable() {
    RenderRegistry::Add(world().Service<RenderRegistry>()._renderers, *this, _registryIndex);
}

void Renderer::OnDisable() {
    RenderRegistry::Remove(world().Service<RenderRegistry>()._renderers, _registryIndex);
}

}  // namespace breakroom::platform::render
