/*
 * Listens for fingers going down while enabled and passes each accepted tap through a camera ray
 * to the BombPart it hits.
 */
#include "game/minigames/bomb/BombTapInput.h"

#include "game/minigames/bomb/BombPart.h"
#include "platform/camera/Camera.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PhysicsWorld3D.h"

namespace breakroom::game {

using namespace platform;

void BombTapInput::OnEnable() {
    if (_listening)
        return;
    // The listener captures `this`, so the token is kept for OnDisable to remove it; `_listening`
    // prevents a second registration.
    _downToken = world().Service<input::Input>().onFingerDown.Add(
        [this](input::Finger& f) { OnFingerDown(f); });
    _listening = true;
}

void BombTapInput::OnDisable() {
    if (!_listening)
        return;
    world().Service<input::Input>().onFingerDown.Remove(_downToken);
    _listening = false;
}

camera::Camera* BombTapInput::RayCamera() const {
    if (camera::Camera* c = rayCamera.Get())
        return c;
    return camera::Camera::main(world());
}

BombPart* BombTapInput::PartAt(engine::Vec2 screen) const {
    camera::Camera* cam = RayCamera();
    if (!cam)
        return nullptr;
    const camera::Ray ray = cam->ScreenPointToRay({screen, 0});
    physics3d::RaycastHit hit;
    auto& physics = world().Service<physics3d::PhysicsWorld3D>();
    // The collider hit decides alone: one with no BombPart on or above it blocks any part behind
    // it.
    if (!physics.Raycast(ray.origin, ray.direction, hit, maxDistance) || !hit.collider)
        return nullptr;
    return hit.collider->gameObject().GetComponentInParent<BombPart>();
}

void BombTapInput::OnFingerDown(input::Finger& finger) {
    if (!acceptTaps || !enabled())
        return;
    // Counts accepted taps, including those that hit no part; refused ones are left out.
    ++_taps;
    if (BombPart* part = PartAt(finger.screenPosition))
        part->Press();
}

}  // namespace breakroom::game
