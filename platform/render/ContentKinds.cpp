/*
 * Tells the content system how materials, renderers and lights are named and read.
 * RegisterRenderContentKinds enters the kinds in the world's TypeRegistry, and the Describe
 * functions list the fields, properties, operations and enum names content may use. A material's
 * floats travel through MaterialFloats, a list of pairs that its Codec converts to and from a JSON
 * object.
 */
#include "platform/render/ContentKinds.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::render {

// A material's float properties by name, as content writes them: {"_OutlineWidth": 0.05}.
struct MaterialFloats {
    std::vector<std::pair<std::string, float>> values;
};

}  // namespace breakroom::platform::render

namespace breakroom::platform::content {

// The specialisation has to sit in the content namespace and come before the Material description
// that uses it, which is why the render namespace is closed and opened again.
template <>
struct Codec<render::MaterialFloats> {
    static std::string Expected() {
        return "an object of property names and numbers {\"_Glossiness\": 0.5}";
    }
    // A bad entry does not end the loop: it is reported, the good ones are still collected, and
    // the result is false. A value that is not an object returns before out is touched.
    static bool Read(const Json& j, render::MaterialFloats& out, ReadContext& ctx) {
        if (!j.is_object()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        out.values.clear();
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathScope at(ctx.path(), it.key());
            if (it.key().empty()) {
                ctx.Error("a property name is not empty");
                ok = false;
                continue;
            }
            float v = 0;
            if (Codec<float>::Read(*it, v, ctx))
                out.values.emplace_back(it.key(), v);
            else
                ok = false;
        }
        return ok;
    }
    static Json Write(const render::MaterialFloats& v, WriteContext&) {
        Json out = Json::object();
        // A JSON object holds one value for each key, so if a name is listed twice the later value
        // wins.
        for (const auto& [name, value] : v.values)
            out[name] = FloatToJson(value);
        return out;
    }
};

}  // namespace breakroom::platform::content

namespace breakroom::platform::render {

using content::EnumBuilder;
using content::TypeBuilder;

// The strings are what content spells, so changing one breaks content that uses it.
void Describe(EnumBuilder<PrimitiveMesh>& b) {
    b.Value("Box", PrimitiveMesh::Box)
        .Value("Sphere", PrimitiveMesh::Sphere)
        .Value("Capsule", PrimitiveMesh::Capsule)
        .Value("Cylinder", PrimitiveMesh::Cylinder)
        .Value("Plane", PrimitiveMesh::Plane)
        .Value("Quad", PrimitiveMesh::Quad);
}

void Describe(EnumBuilder<LightType>& b) {
    b.Value("Directional", LightType::Directional)
        .Value("Point", LightType::Point)
        .Value("Spot", LightType::Spot);
}

void Describe(EnumBuilder<LightShadows>& b) {
    b.Value("None", LightShadows::None)
        .Value("Hard", LightShadows::Hard)
        .Value("Soft", LightShadows::Soft);
}

void Describe(TypeBuilder<Material>& b) {
    // Looked up once, on the first call; being static, the ids can be used in the lambdas without
    // a capture.
    static const int kColor = ShaderProperty::ToID("_Color");
    static const int kEmission = ShaderProperty::ToID("_EmissionColor");
    b.Field("shader", &Material::shaderName)
        .Field("texture", &Material::mainTextureName)
        .Property(
            "color", [](const Material& m) { return m.GetColor(kColor); },
            [](Material& m, const Color& c) { m.SetColor(kColor, c); })
        .Property(
            "emission", [](const Material& m) { return m.GetColor(kEmission); },
            [](Material& m, const Color& c) { m.SetColor(kEmission, c); })
        // The float properties by name (the two colours above are the standard shader's).
        .Property(
            "floats",
            [](const Material& m) {
                MaterialFloats out;
                for (const ShaderPropertyValue& v : m.values()) {
                    // Properties of other types are left out, since MaterialFloats can hold only
                    // floats.
                    if (v.type == ShaderPropertyType::Float)
                        out.values.emplace_back(std::string(ShaderProperty::Name(v.id)), v.value);
                }
                return out;
            },
            [](Material& m, const MaterialFloats& floats) {
                // Sets only the names listed and resets nothing: a material with floats 1 and 2
                // that is given 3 for the first ends with 3 and 2.
                for (const auto& [name, value] : floats.values)
                    m.SetFloat(name, value);
            });
}

void Describe(TypeBuilder<Renderer>& b) {
    // Materials are resources named in content ("materials": ["Paper", "Ink"]).
    b.Field("materials", &Renderer::sharedMaterials)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
}

void Describe(TypeBuilder<MeshRenderer>& b) {
    // Base brings in the Renderer description, so the materials and shadow fields need no
    // repeating here.
    b.Base<Renderer>().Field("mesh", &MeshRenderer::mesh);
}

// A member, unlike the other Describe functions, so it can name _positions whatever its access.
void LineRenderer::Describe(TypeBuilder<LineRenderer>& b) {
    b.Base<Renderer>()
        .Field("positions", &LineRenderer::_positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Operation("SetPositionCount", &LineRenderer::SetPositionCount);
}

// Both operations assign the field as given, with no clamping, so a negative intensity is stored
// unchanged.
void Describe(TypeBuilder<Light>& b) {
    b.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Operation<float>("SetIntensity", [](Light& l, float i) { l.intensity = i; })
        .Operation<Color>("SetColor", [](Light& l, const Color& c) { l.color = c; });
}

// Renderer gets no entry of its own; its fields reach content through MeshRenderer and
// LineRenderer. The strings are the kind names, separate from the C++ type names.
void RegisterRenderContentKinds(engine::World& world) {
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterDataAsset<Material>("Material");
    kinds.RegisterComponent<MeshRenderer>("MeshRenderer");
    kinds.RegisterComponent<LineRenderer>("LineRenderer");
    kinds.RegisterComponent<Light>("Light");
}

}  // namespace breakroom::platform::render
