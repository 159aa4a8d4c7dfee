#pragma once
// Camera: a view into the 3D world that the window host draws. It holds the projection
// (perspective or orthographic), the part of the screen it covers, and the conversions
// between world points, viewport points and screen pixels that game code uses to place
// interface elements over world objects and to turn touches into world points.
//
// Spaces and units:
//   world     metres; the camera looks along its transform's forward (+Z) axis with its up (+Y)
//             axis up the screen and its right (+X) axis to the right.
//   viewport  (0, 0) at the lower-left corner of the camera's rectangle, (1, 1) at the
//             upper-right; z is the distance in metres in front of the camera plane.
//   screen    pixels from the lower-left corner of the screen (Screen); z as for viewport.
//
// Cameras tagged "MainCamera" are main cameras; Camera::main is the first of those enabled.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// What a camera clears its part of the screen with before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// How the host draws for a camera; UseDefault leaves it to the host's own setting.
enum class RenderingPath { UseDefault, Forward, Deferred, VertexLit };

// A half line from an origin along a unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction;
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public engine::Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    bool orthographic = false;
    // Vertical field of view of a perspective camera, degrees; usually 60.
    float fieldOfView = 60;
    // Half the view height of an orthographic camera, metres.
    float orthographicSize = 5;
    // Metres in front of the camera between which things are drawn.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // The part of the screen this camera covers, in fractions of the screen (0..1).
    Rect rect{0, 0, 1, 1};
    // Draw order: cameras with a lower depth draw first.
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    // One bit per object layer; objects on layers outside the mask are not drawn.
    std::uint32_t cullingMask = 0xffffffffu;
    RenderingPath renderingPath = RenderingPath::UseDefault;

    // Width over height of the camera's pixel rectangle (1 when it has no height).
    float aspect() const;
    // The camera's rectangle in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to the camera's own space, in the OpenGL convention the host draws with (the
    // camera looks down -Z there), and the projection from that space to clip space.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // The ray from the camera through a viewport or screen point (z is ignored). For a
    // perspective camera it starts at the near plane, for an orthographic one on it too.
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;

    // The first enabled camera tagged "MainCamera" (in the order they were enabled), or
    // nullptr. The overload without a world uses the world running on this thread.
    static Camera* main(engine::World& world);
    static Camera* main();
    // The first enabled camera with the tag, or nullptr.
    static Camera* FindEnabledWithTag(engine::World& world, std::string_view tag);
    // Every enabled camera on an active object, in the order they were enabled.
    static std::span<Camera* const> allCameras(engine::World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's height and width at one metre (perspective) or in metres (orthographic).
    Vec2 HalfExtentPerUnit() const;
    Vec3 ToLocal(Vec3 world) const;
    Vec3 ToWorld(Vec3 local) const;
};

}  // namespace breakroom::platform::camera
