#pragma once
// Renderer: the base of components that the window host draws (MeshRenderer, LineRenderer).
// It holds the materials it is drawn with and an optional property block.
//
// Shared and own materials: sharedMaterials are the materials as content set them, usually
// shared with other renderers; changing one changes them all. material() gives this renderer
// its own copy of its first material, made on first use and then kept (the renderer owns it and
// destroys it with itself), so game code can change that copy without touching the shared one.
// A property block changes how this renderer draws without touching any material at all.

#include <memory>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace breakroom::platform::render {

class Renderer : public engine::Component {
public:
    ~Renderer() override;

    std::vector<engine::Ref<Material>> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material, or nullptr.
    Material* sharedMaterial() const;
    // Makes `material` the first material (nullptr empties the slot).
    void SetSharedMaterial(Material* material);

    // This renderer's own copy of its first material, made on first use (nullptr when it has
    // no material). Once made, the copy stays until another material is set.
    Material* material();
    // The same as SetSharedMaterial: the given material is drawn as it is, not copied.
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // True when the first material is the renderer's own copy.
    bool hasOwnMaterial() const;

    bool HasPropertyBlock() const { return !_block.isEmpty(); }
    // Copies the block; an empty block clears the renderer's.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    // Copies the renderer's block into `out` (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    const MaterialPropertyBlock& propertyBlock() const { return _block; }

    // What the host draws the first material's property with: the block's value when it has
    // one, else the material's, else the default.
    Color ResolveColor(int propertyId) const;
    float ResolveFloat(int propertyId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;

    std::unique_ptr<Material> _ownMaterial;
    MaterialPropertyBlock _block;
    int _registryIndex = -1;
};

}  // namespace breakroom::platform::render
