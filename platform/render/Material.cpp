/*
 * Builds materials on top of a ShaderPropertySet and moves copies in and out of the world's
 * resources. The two standard colours are ordinary properties, reached by cached ids.
 */
#include "platform/render/Material.h"

#include <memory>

namespace breakroom::platform::render {

namespace {
// Looked up on first use: a material may be made while other files are still initialising.
int ColorId() {
    static const int id = ShaderProperty::ToID("_Color");
    return id;
}
int EmissionColorId() {
    static const int id = ShaderProperty::ToID("_EmissionColor");
    return id;
}
}  // namespace

Material::Material() {
    ShaderPropertySet::SetColor(ColorId(), Color::White());
    ShaderPropertySet::SetColor(EmissionColorId(), Color::Black());
}

// Delegates first, so the two default colours are set here as well.
Material::Material(std::string shader) : Material() {
    shaderName = std::move(shader);
}

// The DataAsset base starts fresh and only the name carries over: "Skin" gives "Skin (Instance)".
Material::Material(const Material& source)
    : engine::DataAsset(),
      ShaderPropertySet(source),
      shaderName(source.shaderName),
      mainTextureName(source.mainTextureName) {
    SetName(source.name() + " (Instance)");
}

Color Material::color() const {
    return GetColor(ColorId());
}

void Material::SetColor(Color c) {
    ShaderPropertySet::SetColor(ColorId(), c);
}

// Replaces the whole set, so properties that `other` lacks are gone afterwards.
void Material::CopyPropertiesFrom(const Material& other) {
    static_cast<ShaderPropertySet&>(*this) = other;
}

Material& Material::CreateCopy(engine::World& world, const Material& source) {
    return world.resources.Add(std::make_unique<Material>(source));
}

bool Material::Destroy(engine::World& world, Material& material) {
    // Copied first, because the warning must not depend on the material after Remove.
    std::string name = material.name();
    if (world.resources.Remove(material))
        return true;
    world.log.Warning("Material '{}' is not held by the resources; not destroyed", name);
    return false;
}

}  // namespace breakroom::platform::render
