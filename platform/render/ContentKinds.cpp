#include "platform/render/ContentKinds.h"

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::render {

using content::EnumBuilder;
using content::TypeBuilder;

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

void Describe(TypeBuilder<Renderer>& b) {
    // Materials are resources named in content ("materials": ["Paper", "Ink"]).
    b.Field("materials", &Renderer::sharedMaterials)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
}

void Describe(TypeBuilder<MeshRenderer>& b) {
    b.Base<Renderer>().Field("mesh", &MeshRenderer::mesh);
}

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

void RegisterRenderContentKinds(engine::World& world) {
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterComponent<MeshRenderer>("MeshRenderer");
    kinds.RegisterComponent<LineRenderer>("LineRenderer");
    kinds.RegisterComponent<Light>("Light");
}

}  // namespace breakroom::platform::render
