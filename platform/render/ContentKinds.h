#pragma once
// The rendering kinds as content names them: materials (data assets of the kind "Material"),
// mesh and line renderers (materials by resource name) and lights.

#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace breakroom::platform::render {

void Describe(content::EnumBuilder<PrimitiveMesh>& b);
void Describe(content::EnumBuilder<LightType>& b);
void Describe(content::EnumBuilder<LightShadows>& b);

void Describe(content::TypeBuilder<Material>& b);
void Describe(content::TypeBuilder<Renderer>& b);
void Describe(content::TypeBuilder<MeshRenderer>& b);
void Describe(content::TypeBuilder<Light>& b);

void RegisterRenderContentKinds(engine::World& world);

}  // namespace breakroom::platform::render
