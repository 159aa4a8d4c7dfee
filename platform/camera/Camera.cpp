/*
 * Converts points between world, viewport (0 to 1 across the camera's rectangle) and screen
 * pixels, and keeps a per-world list of enabled cameras for lookups. World and screen conversions
 * go through viewport space, so the view's shape is worked out in one place, HalfExtentPerUnit. In
 * viewport and screen points, z is the depth along the camera's forward axis in world units.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/camera/Screen.h"

namespace breakroom::platform::camera {

namespace {

// The enabled cameras of a world, in the order they were enabled.
class CameraRegistry final : public engine::WorldService {
public:
    explicit CameraRegistry(engine::World& /*world*/) {}
    void Add(Camera& c) {
        // Adding a camera twice keeps its first place, and so its rank in tag lookups.
        if (std::find(cameras.begin(), cameras.end(), &c) == cameras.end())
            cameras.push_back(&c);
    }
    void Remove(Camera& c) { std::erase(cameras, &c); }
    std::vector<Camera*> cameras;
};

// Keeps points on the camera plane from dividing by zero: they project far off to the side
// rather than to infinity or NaN.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin)
        return z;
    // Keeps the sign, so a point just behind the camera stays behind; exactly 0 counts as in
    // front.
    return z < 0 ? -kMin : kMin;
}

}  // namespace

float Camera::aspect() const {
    Rect r = pixelRect();
    // A rectangle without height counts as square, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Rect Camera::pixelRect() const {
    const Screen& s = world().Service<Screen>();
    float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The rectangle is in fractions of the screen: x 0.5 and width 0.5 on a 1920-pixel screen
    // start at pixel 960 and span 960.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
    return engine::math::RoundHalfToEven(pixelRect().width);
}

int Camera::pixelHeight() const {
    return engine::math::RoundHalfToEven(pixelRect().height);
}

// Half the view's size at depth 1 in perspective, which callers multiply by depth; in orthographic
// mode it holds at any depth. A 90 degree field of view gives a half height of 1.
Vec2 Camera::HalfExtentPerUnit() const {
    float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * engine::kDeg2Rad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

// Uses position and rotation only, leaving out scale just as worldToCameraMatrix does.
Vec3 Camera::ToLocal(Vec3 world) const {
    const engine::Transform& t = transform();
    return t.rotation().Inverse() * (world - t.position());
}

Vec3 Camera::ToWorld(Vec3 local) const {
    const engine::Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Mat4 Camera::worldToCameraMatrix() const {
    const engine::Transform& t = transform();
    // Local space looks along +z, but the view matrix has the camera look along -z, so z is
    // negated after the inverse placement.
    Mat4 flipZ;
    flipZ.m[2][2] = -1;
    // The camera's placement without its scale: scaling a camera does not zoom it.
    return flipZ * Mat4::TRS(t.position(), t.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        Vec2 half = HalfExtentPerUnit();
        return Mat4::Orthographic(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// With a 90 degree field of view, a point 5 up and 10 ahead lands at y = 0.5 + 0.5 * 5 / 10 =
// 0.75. Behind a perspective camera x and y come out mirrored, so callers must check the sign of
// z.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = ToLocal(world);
    Vec2 half = HalfExtentPerUnit();
    float scale = orthographic ? 1.0f : SafeDepth(local.z);
    return {0.5f + 0.5f * local.x / (half.x * scale), 0.5f + 0.5f * local.y / (half.y * scale),
            local.z};
}

// Undoes WorldToViewportPoint, with z as the distance ahead. In perspective, a z of 0 gives the
// camera's own position whatever x and y are.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec2 half = HalfExtentPerUnit();
    float scale = orthographic ? 1.0f : viewport.z;
    Vec3 local{(viewport.x * 2 - 1) * half.x * scale, (viewport.y * 2 - 1) * half.y * scale,
               viewport.z};
    return ToWorld(local);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // An empty rectangle divides by 1 instead of 0, so the result stays finite.
    float w = r.width != 0 ? r.width : 1.0f;
    float h = r.height != 0 ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, not at the camera. In perspective its direction comes from two
// points one unit of depth apart; orthographic rays all run parallel to forward.
Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vec3 direction =
        orthographic
            ? transform().forward()
            : (ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f}) - nearPoint)
                  .Normalized();
    return {nearPoint, direction};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    world().Service<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    // The list holds plain pointers, so a camera must leave it before it is destroyed.
    world().Service<CameraRegistry>().Remove(*this);
}

// The camera enabled earliest wins when several share the tag; null if none has it.
Camera* Camera::FindEnabledWithTag(engine::World& world, std::string_view tag) {
    for (Camera* c : world.Service<CameraRegistry>().cameras) {
        if (c->gameObject().CompareTag(tag))
            return c;
    }
    return nullptr;
}

Camera* Camera::main(engine::World& world) {
    return FindEnabledWithTag(world, kMainCameraTag);
}

Camera* Camera::main() {
    engine::World* w = engine::World::Current();
    return w ? main(*w) : nullptr;
}

// The span views the live list, so enabling or disabling a camera can invalidate it; copy it
// before doing so in a loop.
std::span<Camera* const> Camera::allCameras(engine::World& world) {
    return world.Service<CameraRegistry>().cameras;
}

}  // namespace breakroom::platform::camera
