#pragma once
// BloblShadowController: keeps a flat blob shadow on the ground under its object. Each frame a
// ray goes straight down from the object; the shadow lies on what it hits, turned to the
// ground's normal, grows from `minScale` to `maxScale` over the first unit of height and fades
// from its material's colour to `MaxHeightColor` over the first six. With no ground below it the
// shadow turns fully transparent. The colour goes through a property block on the shadow's
// renderer, so the material the shadow shares with others is left as it is.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics3d/Layers.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace breakroom::platform::engine {
class Transform;
}  // namespace breakroom::platform::engine

namespace breakroom::platform::render {
class Renderer;
}  // namespace breakroom::platform::render

namespace breakroom::game {

class BloblShadowController : public platform::engine::Component {
public:
    // The shadow quad; its renderer is the first one on it or below it.
    platform::engine::Ref<platform::engine::SceneObject> shadowObject;
    // Scales of the shadow, relative to its scale at the first frame, on the ground and from
    // one unit up.
    float minScale = 1;
    float maxScale = 1.5f;
    // The shadow's colour from six units up.
    platform::engine::Color MaxHeightColor{0, 0, 0, 0};
    // What counts as ground.
    platform::physics3d::LayerMask layerMask =
        platform::physics3d::LayerMask::Of(platform::physics3d::layers::kGround);

    // How far the ground is looked for below the object.
    static constexpr float kMaxDistance = 100;
    // Height of the shadow above the ground, so it does not flicker into it.
    static constexpr float kLift = 0.01f;
    // Height from which the shadow has MaxHeightColor.
    static constexpr float kFadeHeight = 6;

    // The shadow's local x scale at the first frame and its material's colour then.
    float refernceScale() const { return _refernceScale; }
    platform::engine::Color baseColor() const { return _baseColor; }

protected:
    void Start() override;
    void Update() override;

private:
    platform::engine::Ref<platform::render::Renderer> _renderer;
    platform::render::MaterialPropertyBlock _block;
    platform::engine::Color _baseColor{0, 0, 0, 0};
    float _refernceScale = 1;
    bool _ready = false;
};

}  // namespace breakroom::game
