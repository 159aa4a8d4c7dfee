#pragma once
// MaterialPropertyBlock: property values that one renderer draws with on top of its material's,
// without touching the material that other renderers share. Give it to a renderer with
// Renderer::SetPropertyBlock (which copies it); an empty block clears the renderer's.

#include "platform/render/ShaderPropertySet.h"

namespace breakroom::platform::render {

class MaterialPropertyBlock : public ShaderPropertySet {};

}  // namespace breakroom::platform::render
