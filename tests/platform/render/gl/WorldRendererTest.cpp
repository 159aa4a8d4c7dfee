#include "platform/render/gl/WorldRenderer.h"

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/vscript/FadeOverlay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace breakroom::platform::render::gl {
namespace {

using namespace engine;

TEST(WorldRenderer, DrawsWhatTheMainCameraSeesAndTheFadeOnTop) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the GL driver's, kept until exit
#endif
    std::string error;
    auto context = OffscreenContext::Create(error);
    if (!context)
        GTEST_SKIP() << error;
    auto gl = GlRenderer::Create(error);
    ASSERT_TRUE(gl) << error;
    WorldRenderer renderer(std::move(gl));

    World world{WorldDesc{.consoleLog = false}};
    auto& screen = world.Service<camera::Screen>();
    screen.width = 128;
    screen.height = 96;
    auto& camObj = world.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({0, 0, -5});
    camObj.AddComponent<camera::Camera>();
    auto& sun = world.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler(50, 30, 0));
    sun.AddComponent<Light>();
    auto& ball = world.CreateObject("Ball");
    auto& mesh = ball.AddComponent<MeshRenderer>();
    mesh.mesh = PrimitiveMesh::Sphere;
    auto& mat = world.resources.Emplace<Material>("Red");
    mat.SetColor("_Color", Color::Red());
    mesh.SetSharedMaterial(&mat);

    Image img = renderer.DrawToImage(world, 128, 96);
    const std::uint8_t* centre = &img.rgba[(48 * 128 + 64) * 4];
    EXPECT_GT(centre[0], 100);
    EXPECT_LT(centre[2], 60);
    const std::uint8_t* corner = &img.rgba[(2 * 128 + 2) * 4];
    EXPECT_LT(corner[0], 90) << "the background, not the ball";
    EXPECT_EQ(renderer.lastList().meshes.size(), 1u);

    auto& fadeObj = world.CreateObject("Fade");
    auto& fade = fadeObj.AddComponent<vscript::FadeOverlay>();
    fade.opacity = 1;
    Image covered = renderer.DrawToImage(world, 128, 96);
    const std::uint8_t* c2 = &covered.rgba[(48 * 128 + 64) * 4];
    EXPECT_LT(c2[0] + c2[1] + c2[2], 10) << "a black fade covers the frame";
}

}  // namespace
}  // namespace breakroom::platform::render::gl
