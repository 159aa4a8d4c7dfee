#pragma once
// Writes live objects back as content JSON, for tools: a loaded scene, an object hierarchy as
// a template, a data asset. What is written reads back to the same objects, and a file in the
// canonical form (see docs/content.md: fields at their defaults left out, colours in upper
// case, rotations as the writer gives them) is written back equal to itself.

#include <string_view>

#include "platform/content/Json.h"
#include "platform/engine/World.h"

namespace breakroom::platform::content {

// {"name": scene name, "objects": [...]}. Instances of content templates are written as
// {"template": name} with the placement that differs from the template's.
Json WriteScene(const engine::Scene& scene, engine::World& world);
// {"name": name, "root": {...}}: the object and everything below it, references taken
// relative to it.
Json WriteTemplate(std::string_view name, const engine::SceneObject& root, engine::World& world);
// {"kind": kind, "name": resource name, "fields": {...}}; null (logged) when the asset's kind
// is not registered.
Json WriteDataAsset(const engine::DataAsset& asset, engine::World& world);

}  // namespace breakroom::platform::content
