#pragma once
// The layer names and masks live in the engine (platform/engine/Layers.h), shared by the 3D and
// 2D physics; 3D code names them from here as it always has.

#include "platform/engine/Layers.h"

namespace breakroom::platform::physics3d {

using engine::kDefaultRaycastLayers;
using engine::kLayerCount;
using engine::LayerMask;
using engine::LayerToName;
using engine::NameToLayer;
using engine::QueryTriggerInteraction;
namespace layers = engine::layers;

}  // namespace breakroom::platform::physics3d
