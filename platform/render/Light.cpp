/*
 * Keeps an enabled light listed in its world's RenderRegistry; _registryIndex is its slot there,
 * -1 while it is unlisted.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderRegistry.h"

namespace breakroom::platform::render {

void Light::OnEnable() {
    RenderRegistry::Add(world().Service<RenderRegistry>()._lights, *this, _registryIndex);
}

void Light::OnDisable() {
    RenderRegistry::Remove(world().Service<RenderRegistry>()._lights, _registryIndex);
}

}  // namespace breakroom::platform::render
