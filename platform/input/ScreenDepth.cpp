/*
 * Turns screen points into world points through a given camera or, failing that, the world's main
 * camera. Convert uses a fixed distance, while ScreenToWorldAtDepthOf measures the depth from a
 * reference point; both return nullopt without a camera, but only Convert logs it.
 */
#include "platform/input/ScreenDepth.h"

namespace breakroom::platform::input {

std::optional<engine::Vec3> ScreenDepth::Convert(engine::World& world,
                                                 engine::Vec2 screenPoint) const {
    camera::Camera* c = camera.Get();
    if (!c)
        c = camera::Camera::main(world);
    if (!c) {
        if (!_reportedNoCamera) {
            world.log.Error(
                "ScreenDepth: no camera to turn screen point ({}, {}) into a world point; set "
                "one or tag an enabled camera \"MainCamera\"",
                screenPoint.x, screenPoint.y);
            _reportedNoCamera = true;
        }
        return std::nullopt;
    }
    // Finding a camera re-arms the error, so losing it again later is logged once more.
    _reportedNoCamera = false;
    return c->ScreenToWorldPoint({screenPoint, distance});
}

std::optional<engine::Vec3> ScreenToWorldAtDepthOf(engine::World& world, engine::Vec2 screenPoint,
                                                   engine::Vec3 worldPoint,
                                                   const camera::Camera* camera) {
    if (!camera)
        camera = camera::Camera::main(world);
    if (!camera)
        return std::nullopt;
    // The z of a screen point is its depth, the same measure ScreenToWorldPoint takes back.
    const float depth = camera->WorldToScreenPoint(worldPoint).z;
    return camera->ScreenToWorldPoint({screenPoint, depth});
}

}  // namespace breakroom::platform::input
