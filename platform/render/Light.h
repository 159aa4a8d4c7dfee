#pragma once
// Light: a light source the window host lights the scene with. A directional light shines
// along its transform's forward axis from infinitely far; point and spot lights stand at the
// transform's position, a spot light shining along its forward axis.

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::render {

using engine::Color;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public engine::Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    // Multiplies the colour; 1 is the usual brightness.
    float intensity = 1;
    // Metres a point or spot light reaches.
    float range = 10;
    // Full angle of a spot light's cone, degrees.
    float spotAngle = 30;
    LightShadows shadows = LightShadows::None;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int _registryIndex = -1;
};

}  // namespace breakroom::platform::render
