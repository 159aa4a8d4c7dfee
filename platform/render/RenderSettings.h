#pragma once
// RenderSettings: the world's lighting settings that are not a light of their own. The ambient
// light lights every surface evenly from all sides, on top of the lights.

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::render {

class RenderSettings final : public engine::WorldService {
public:
    explicit RenderSettings(engine::World& /*world*/) {}

    engine::Color ambientLight{0.212f, 0.227f, 0.259f, 1};
};

}  // namespace breakroom::platform::render
