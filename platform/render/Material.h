#pragma once
// Material: how a surface is drawn, a resource that renderers share: the shader's name, the
// name of its main texture, and named colour and float properties. A new material starts with
// "_Color" white and "_EmissionColor" black, as the standard shader has them.
//
// Content defines materials as data assets of the kind "Material" (assets/materials/Skin.json:
// {"kind": "Material", "name": "Skin", "fields": {"color": "#F2C29B"}}) and renderers name them
// ("materials": ["Skin"]); code may also make them and add them to the world's resources.
//
// Copies: Material(source) makes an independent copy (named "<source> (Instance)"). A copy that
// game code makes for a while and throws away lives in the world's resources: CreateCopy makes
// it there and Destroy takes it out (Refs to it then read empty). Renderer::material() makes
// the renderer's own copy, which the renderer owns.

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/render/ShaderPropertySet.h"

namespace breakroom::platform::render {

class Material : public engine::DataAsset, public ShaderPropertySet {
public:
    Material();
    explicit Material(std::string shaderName);
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    std::string shaderName = "Standard";
    // The name of the texture resource drawn on the surface; empty for none.
    std::string mainTextureName;

    // "_Color".
    Color color() const;
    void SetColor(Color color);
    using ShaderPropertySet::SetColor;

    // Takes every property value of `other` (shader and texture stay).
    void CopyPropertiesFrom(const Material& other);

    // A copy of `source` owned by the world's resources.
    static Material& CreateCopy(engine::World& world, const Material& source);
    // Removes a material from the world's resources and destroys it. Returns false (logged)
    // when the resources do not hold it, for instance a renderer's own copy.
    static bool Destroy(engine::World& world, Material& material);
};

}  // namespace breakroom::platform::render
