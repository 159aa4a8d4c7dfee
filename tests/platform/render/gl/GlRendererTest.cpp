#include "platform/render/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/gl/OffscreenContext.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define BREAKROOM_LSAN_OFF() __lsan_disable()
#define BREAKROOM_LSAN_ON() __lsan_enable()
#else
#define BREAKROOM_LSAN_OFF()
#define BREAKROOM_LSAN_ON()
#endif

namespace breakroom::platform::render::gl {
namespace {

using engine::Quat;

struct Offscreen : ::testing::Test {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlRenderer> renderer;

    // The software GL driver keeps allocations (its shader compiler's) until exit, in code the
    // leak checker cannot unwind; they are the driver's, not ours.
    void SetUp() override {
        BREAKROOM_LSAN_OFF();
        std::string error;
        context = OffscreenContext::Create(error);
        if (!context)
            GTEST_SKIP() << error;
        renderer = GlRenderer::Create(error);
        ASSERT_TRUE(renderer) << error;
    }
    void TearDown() override {
        renderer.reset();
        context.reset();
        BREAKROOM_LSAN_ON();
    }

    static RenderList Scene() {
        RenderList list;
        list.cameraPosition = {0, 2, -6};
        list.view = Mat4::TRS(list.cameraPosition, Quat::LookRotation(Vec3{0, -2, 6}), Vec3::One())
                        .Inverse();
        // Looking along +Z: flip Z for GL's right-handed clip space.
        list.view = Mat4::TRS({}, {}, {1, 1, -1}) * list.view;
        list.projection = Mat4::Perspective(60, 4.0f / 3, 0.1f, 100);
        list.meshes.push_back(
            {PrimitiveKind::Plane, Mat4::TRS({0, -1, 0}, {}, {1, 1, 1}), {0.3f, 0.6f, 0.3f, 1}});
        list.meshes.push_back(
            {PrimitiveKind::Sphere, Mat4::TRS({0, 0, 0}, {}, {2, 2, 2}), {0.9f, 0.2f, 0.2f, 1}});
        list.lines.push_back({{{-2, 1.5f, 0}, {2, 1.5f, 0}}, 0.1f, Color::Yellow()});
        list.ui.push_back({10, 10, 60, 40, 0, 0, 1, 1, Color::Blue(), nullptr});
        return list;
    }
    static const std::uint8_t* Pixel(const Image& img, int x, int yFromTop) {
        return &img.rgba[(static_cast<std::size_t>(yFromTop) * img.width + x) * 4];
    }
};

TEST_F(Offscreen, DrawsMeshesLinesAndInterface) {
    Image img = renderer->DrawToImage(Scene(), 160, 120);
    ASSERT_EQ(img.rgba.size(), 160u * 120 * 4);
    const std::uint8_t* centre = Pixel(img, 80, 60);
    EXPECT_GT(centre[0], 2 * centre[1]) << "the red sphere fills the middle";
    EXPECT_GT(centre[0], 60);
    const std::uint8_t* ui = Pixel(img, 30, 120 - 20);
    EXPECT_GT(ui[2], 200) << "the blue panel sits at the bottom left";
    EXPECT_LT(ui[0], 30);
    EXPECT_GE(renderer->DrawCallsLastFrame(), 4u);

    // The same list gives the same pixels.
    EXPECT_EQ(CompareImages(img, renderer->DrawToImage(Scene(), 160, 120), 0).pixelsOver, 0u);
}

TEST_F(Offscreen, PngRoundTripAndComparison) {
    Image img = renderer->DrawToImage(Scene(), 64, 48);
    std::string path = ::testing::TempDir() + "/render-roundtrip.png", error;
    ASSERT_TRUE(WritePng(path, img, error)) << error;
    Image back;
    ASSERT_TRUE(ReadPng(path, back, error)) << error;
    EXPECT_EQ(CompareImages(img, back, 0).pixelsOver, 0u);
    EXPECT_FALSE(ReadPng(path + ".missing", back, error));
    Image other = img;
    other.rgba[0] ^= 0x40;
    EXPECT_EQ(CompareImages(img, other, 8).pixelsOver, 1u);
}

}  // namespace
}  // namespace breakroom::platform::render::gl
