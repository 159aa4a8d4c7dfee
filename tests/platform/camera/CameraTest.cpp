#include "platform/camera/Camera.h"

#include <gtest/gtest.h>

#include "platform/camera/Screen.h"

namespace breakroom::platform::camera {
namespace {

using engine::World;
using engine::WorldDesc;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 1000 x 500 screen and a camera at (0, 1, -10) looking along +Z with a 90 degree vertical
// field of view: at depth d the view is 2d high and 4d wide.
struct CameraFixture : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    Camera* camera = nullptr;

    void SetUp() override {
        Screen& screen = world.Service<Screen>();
        screen.width = 1000;
        screen.height = 500;
        auto& o = world.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition({0, 1, -10});
        camera = &o.AddComponent<Camera>();
        camera->fieldOfView = 90;
    }
};

struct ProjectionCase {
    const char* name;
    Vec3 world;
    Vec3 viewport;
};

class Projection : public CameraFixture, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(Projection, WorldToViewportAndBack) {
    const ProjectionCase& c = GetParam();
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, Projection,
    ::testing::Values(ProjectionCase{"Centre", {0, 1, 0}, {0.5f, 0.5f, 10}},
                      ProjectionCase{"TopRightCorner", {20, 11, 0}, {1, 1, 10}},
                      ProjectionCase{"LowerLeftCorner", {-20, -9, 0}, {0, 0, 10}},
                      ProjectionCase{"QuarterRightNearer", {5, 1, -5}, {0.75f, 0.5f, 5}},
                      ProjectionCase{"AboveAtDepthTwenty", {0, 11, 10}, {0.5f, 0.75f, 20}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CameraFixture, ScreenPixelsFollowViewportAndRect) {
    ExpectNear(camera->WorldToScreenPoint({20, 11, 0}), {1000, 500, 10});
    ExpectNear(camera->ScreenToWorldPoint({500, 250, 10}), {0, 1, 0});

    // The right half of the screen: the viewport spans it, the aspect halves.
    camera->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    EXPECT_EQ(camera->pixelWidth(), 500);
    ExpectNear(camera->ViewportToScreenPoint({0.5f, 0.5f, 3}), {750, 250, 3});
    ExpectNear(camera->ScreenToViewportPoint({750, 250, 3}), {0.5f, 0.5f, 3});
    ExpectNear(camera->WorldToViewportPoint({10, 1, 0}), {1, 0.5f, 10});
}

TEST_F(CameraFixture, RotationTurnsTheView) {
    // Turned to look along +X: a point 10 m to the right is straight ahead.
    camera->transform().SetRotation(Quat::Euler(0, 90, 0));
    ExpectNear(camera->WorldToViewportPoint({10, 1, -10}), {0.5f, 0.5f, 10});
    // Points behind the camera have a negative depth.
    EXPECT_LT(camera->WorldToViewportPoint({-10, 1, -10}).z, 0);
}

TEST_F(CameraFixture, OrthographicIgnoresDepth) {
    camera->orthographic = true;
    camera->orthographicSize = 5;  // 10 m high, 20 m wide on this screen
    ExpectNear(camera->WorldToViewportPoint({10, 6, 0}), {1, 1, 10});
    ExpectNear(camera->WorldToViewportPoint({10, 6, 90}), {1, 1, 100});
    ExpectNear(camera->ViewportToWorldPoint({0, 0, 2}), {-10, -4, -8});
}

// The matrices the host draws with must agree with the conversions game code uses.
TEST_F(CameraFixture, MatricesAgreeWithConversions) {
    camera->transform().SetRotation(Quat::Euler(20, -35, 0));
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        Mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        for (Vec3 p : {Vec3{3, 2, 4}, Vec3{-6, -1, 12}, Vec3{0.5f, 4, 30}}) {
            engine::Vec4 clip = viewProjection.Multiply({p.x, p.y, p.z, 1});
            Vec3 v = camera->WorldToViewportPoint(p);
            ASSERT_GT(v.z, 0);
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-4f) << "ortho " << ortho;
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-4f) << "ortho " << ortho;
        }
    }
}

TEST_F(CameraFixture, RaysPassThroughTheirPoint) {
    Ray r = camera->ScreenPointToRay({1000, 500, 0});
    EXPECT_NEAR(r.direction.Magnitude(), 1.0f, 1e-5f);
    // The ray through the upper-right corner meets depth 10 at the corner's world point.
    float along = (0 - r.origin.z) / r.direction.z;  // depth 10 is the plane z = 0
    ExpectNear(r.GetPoint(along), {20, 11, 0}, 1e-3f);

    camera->orthographic = true;
    Ray o = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(o.direction, {0, 0, 1});
    ExpectNear(o.origin, {0, 1, -10 + camera->nearClipPlane});
}

TEST_F(CameraFixture, PointOnTheCameraPlaneStaysFinite) {
    Vec3 v = camera->WorldToViewportPoint({1, 1, -10});
    EXPECT_TRUE(std::isfinite(v.x));
    EXPECT_TRUE(std::isfinite(v.y));
}

TEST(CameraLookup, MainAndTaggedCamerasAreEnabledOnesInEnableOrder) {
    World world{WorldDesc{.consoleLog = false}};
    EXPECT_EQ(Camera::main(world), nullptr);

    auto& uiObject = world.CreateObject("UI");
    uiObject.SetTag("UICamera");
    auto& ui = uiObject.AddComponent<Camera>();
    auto& firstObject = world.CreateObject("First");
    firstObject.SetTag("MainCamera");
    auto& first = firstObject.AddComponent<Camera>();
    auto& secondObject = world.CreateObject("Second");
    secondObject.SetTag("MainCamera");
    auto& second = secondObject.AddComponent<Camera>();

    EXPECT_EQ(Camera::main(world), &first);
    EXPECT_EQ(Camera::main(), &first);  // the world running on this thread
    EXPECT_EQ(Camera::FindEnabledWithTag(world, "UICamera"), &ui);
    EXPECT_EQ(Camera::allCameras(world).size(), 3u);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(world), &second);
    secondObject.SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(world), &first);

    world.DestroyImmediate(uiObject);
    EXPECT_EQ(Camera::FindEnabledWithTag(world, "UICamera"), nullptr);
    EXPECT_EQ(Camera::allCameras(world).size(), 1u);
}

}  // namespace
}  // namespace breakroom::platform::camera
