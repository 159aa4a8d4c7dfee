#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraComposer.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraRig.h"

namespace breakroom::platform::camera {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

Quat AimAt(Vec3 eye, Vec3 target, Vec2 screenPosition, float fieldOfView, float aspect) {
    Vec3 d = (target - eye).Normalized();
    if (d.SqrMagnitude() == 0)
        return Quat::Identity();
    // The target's direction as the camera must see it, in its own axes.
    float tanHalf = std::tan(fieldOfView * engine::kDeg2Rad * 0.5f);
    Vec3 n =
        Vec3{(screenPosition.x * 2 - 1) * tanHalf * aspect, (screenPosition.y * 2 - 1) * tanHalf, 1}
            .Normalized();
    // Pitch first: after pitching by theta about the camera's right axis, n's height must
    // match the target's; then yaw about the world up axis turns it onto the target.
    float r = std::sqrt(n.y * n.y + n.z * n.z);
    float alpha = std::atan2(n.y, n.z);
    float theta = alpha - std::asin(std::clamp(d.y / r, -1.0f, 1.0f));
    float mz = n.y * std::sin(theta) + n.z * std::cos(theta);
    float psi = std::atan2(d.x, d.z) - std::atan2(n.x, mz);
    return Quat::Euler(theta * engine::kRad2Deg, psi * engine::kRad2Deg, 0);
}

CameraComposer* VirtualCamera::composer() const {
    return GetComponent<CameraComposer>();
}

CameraNoise* VirtualCamera::noise() const {
    return GetComponent<CameraNoise>();
}

void VirtualCamera::UpdateState(float deltaTime, float aspect, bool orthographic) {
    engine::Transform& t = transform();
    Vec3 position = t.position();
    if (engine::SceneObject* f = follow.Get()) {
        Vec3 desired = f->transform().position() + followOffset;
        if (followDamping > 0 && _hasState && deltaTime > 0) {
            float k = 1.0f - std::exp(-deltaTime / followDamping);
            position = Vec3::LerpUnclamped(position, desired, k);
        } else {
            position = desired;
        }
    }

    Quat rotation = t.rotation();
    if (engine::SceneObject* l = lookAt.Get()) {
        Vec3 target = l->transform().position();
        CameraComposer* c = composer();
        Vec2 screen = c && c->isActiveAndEnabled() ? c->screenPosition : Vec2{0.5f, 0.5f};
        if (orthographic) {
            // An orthographic view places the target by sliding, not by turning.
            rotation = AimAt(position, target, {0.5f, 0.5f}, lens.fieldOfView, aspect);
            Vec3 shift{(screen.x * 2 - 1) * lens.orthographicSize * aspect,
                       (screen.y * 2 - 1) * lens.orthographicSize, 0};
            position -= rotation * shift;
        } else {
            rotation = AimAt(position, target, screen, lens.fieldOfView, aspect);
        }
    }

    t.SetPositionAndRotation(position, rotation);
    _state = {position, rotation, lens};
    _hasState = true;

    if (CameraNoise* n = noise(); n && n->isActiveAndEnabled()) {
        n->Advance(deltaTime);
        _state.position += rotation * n->positionOffset();
        _state.rotation = (rotation * Quat::Euler(n->rotationOffset())).Normalized();
    }
}

void VirtualCamera::OnEnable() {
    world().Service<CameraRig>().Add(*this);
}

void VirtualCamera::OnDisable() {
    world().Service<CameraRig>().Remove(*this);
    // Re-enabled later, it starts from its target again rather than easing from an old pose.
    _hasState = false;
}

}  // namespace breakroom::platform::camera
