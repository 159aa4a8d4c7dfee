/*
 * Draws small scenes into images without a window and checks single pixels, mostly with loose
 * limits. A test fills a RenderList with camera, meshes, particles, lines and interface, and
 * DrawToImage turns it into rows of RGBA bytes from the top down. The fixture needs a GL context
 * before it can make the renderer, and the tests are skipped where there is none. Most checks sit
 * on or around the centre, pixel (80, 60) of a 160 x 120 image, where the camera is aimed.
 */
#include "platform/render/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/render/gl/OffscreenContext.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The sanitizer counts these calls, so each OFF needs its ON; otherwise later tests would run with
// leak checking still off.
#define BREAKROOM_LSAN_OFF() __lsan_disable()
#define BREAKROOM_LSAN_ON() __lsan_enable()
#else
// Without AddressSanitizer both expand to nothing, so the fixture can use them in any build.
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
        // Comes before the context is made, since allocations are ignored only while checking is
        // off. GoogleTest runs TearDown even after a skip or a failed SetUp, so checking is
        // switched on again on each path.
        BREAKROOM_LSAN_OFF();
        auto made = OffscreenContext::Create();
        if (!made)
            GTEST_SKIP() << made.ErrorMessage();
        context = std::move(*made);
        auto gl = GlRenderer::Create();
        ASSERT_TRUE(gl) << gl.ErrorMessage();
        renderer = std::move(*gl);
    }
    void TearDown() override {
        // The renderer goes first, as its GL objects can only be released while the context still
        // exists.
        renderer.reset();
        context.reset();
        BREAKROOM_LSAN_ON();
    }

    static RenderList Scene() {
        RenderList list;
        list.cameraPosition = {0, 2, -6};
        // A view matrix takes world positions into camera space, so it is the inverse of the
        // camera's own transform. The direction (0, -2, 6) points from the camera at the origin,
        // which puts the sphere in the middle of the image.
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
    // Each pixel takes four bytes: in an image 160 wide, (80, 60) starts at (60 * 160 + 80) * 4 =
    // 38720. The result points into the image, so the image must outlive it, and x and y must lie
    // inside it.
    static const std::uint8_t* Pixel(const Image& img, int x, int yFromTop) {
        return &img.rgba[(static_cast<std::size_t>(yFromTop) * img.width + x) * 4];
    }
};

TEST_F(Offscreen, DrawsMeshesLinesAndInterface) {
    Image img = renderer->DrawToImage(Scene(), 160, 120);
    ASSERT_EQ(img.rgba.size(), 160u * 120 * 4);
    const std::uint8_t* centre = Pixel(img, 80, 60);
    // Compares red with green and does not ask for an exact value, as the lighting changes the
    // brightness.
    EXPECT_GT(centre[0], 2 * centre[1]) << "the red sphere fills the middle";
    EXPECT_GT(centre[0], 60);
    // Pixel counts rows from the top while the interface is placed from the bottom, so row 120 -
    // 20 is about 20 pixels up, inside the panel that starts at 10.
    const std::uint8_t* ui = Pixel(img, 30, 120 - 20);
    EXPECT_GT(ui[2], 200) << "the blue panel sits at the bottom left";
    EXPECT_LT(ui[0], 30);
    // At least one call for each of the two meshes, the line and the panel.
    EXPECT_GE(renderer->DrawCallsLastFrame(), 4u);

    // The same list gives the same pixels.
    EXPECT_EQ(CompareImages(img, renderer->DrawToImage(Scene(), 160, 120), 0).pixelsOver, 0u);
}

TEST_F(Offscreen, PngRoundTripAndComparison) {
    Image img = renderer->DrawToImage(Scene(), 64, 48);
    std::string path = ::testing::TempDir() + "/render-roundtrip.png";
    auto written = WritePng(path, img);
    ASSERT_TRUE(written) << written.ErrorMessage();
    auto back = ReadPng(path);
    ASSERT_TRUE(back) << back.ErrorMessage();
    EXPECT_EQ(CompareImages(img, *back, 0).pixelsOver, 0u);
    auto missing = ReadPng(path + ".missing");
    ASSERT_FALSE(missing);
    // The error has to name the file that could not be read.
    EXPECT_NE(missing.ErrorMessage().find(".missing"), std::string::npos);
    Image other = img;
    // Flipping this bit changes the red of the first pixel by exactly 64, up or down, well over
    // the tolerance of 8, so exactly one pixel differs.
    other.rgba[0] ^= 0x40;
    EXPECT_EQ(CompareImages(img, other, 8).pixelsOver, 1u);
}

// A camera at z = -5 looking along +Z at a black background, 160 x 120 pixels.
RenderList Facing() {
    RenderList list;
    list.cameraPosition = {0, 0, -5};
    list.view = Mat4::TRS({}, {}, {1, 1, -1}) *
                Mat4::TRS(list.cameraPosition, Quat::Identity(), Vec3::One()).Inverse();
    // The ratio of 4 to 3 matches the image of 160 x 120, so shapes are not stretched. At 5 units
    // away half the image height is 5 * tan(30°), about 2.9 units, so one unit covers some 21
    // pixels; the pixel offsets in the tests below rest on this.
    list.projection = Mat4::Perspective(60, 4.0f / 3, 0.1f, 100);
    list.clearColor = Color::Black();
    return list;
}

// The camera is at z = -5, so this particle is 3 units away and the blue one 7. Both lie on the
// camera's axis and overlap at the centre of the image.
const ParticleDraw kNearRed{{0, 0, -2}, 1, Color::Red()};
const ParticleDraw kFarBlue{{0, 0, 2}, 5, Color::Blue()};

struct ParticleCase {
    const char* what;
    std::vector<ParticleDraw> particles;
    bool boxInFront;                   // an opaque grey box at the origin
    std::array<bool, 3> centreStrong;  // which of red, green, blue is strong at the centre
};

// The first two cases hold the same particles in opposite order and expect the same picture, so
// the renderer must sort them by distance itself. In the third, the grey of the box is strong in
// all three channels, while blue showing through would weaken red and green.
const ParticleCase kParticleCases[] = {
    {"a near particle covers a far one, listed far first",
     {kFarBlue, kNearRed},
     false,
     {true, false, false}},
    {"a near particle covers a far one, listed near first",
     {kNearRed, kFarBlue},
     false,
     {true, false, false}},
    {"a particle behind an opaque mesh is hidden", {kFarBlue}, true, {true, true, true}},
};

TEST_F(Offscreen, ParticlesBlendFarToNearAfterTheMeshes) {
    for (const ParticleCase& c : kParticleCases) {
        SCOPED_TRACE(c.what);
        RenderList list = Facing();
        list.particles = c.particles;
        if (c.boxInFront) {
            // White ambient light with a black lamp gives the box its flat colour on each side, so
            // the limits below do not depend on shading.
            list.ambient = Color::White();
            list.lightColor = Color::Black();
            list.meshes.push_back(
                {PrimitiveKind::Box, Mat4::TRS({}, {}, {2, 2, 2}), {0.5f, 0.5f, 0.5f, 1}});
        }
        Image img = renderer->DrawToImage(list, 160, 120);
        const std::uint8_t* centre = Pixel(img, 80, 60);
        for (int ch = 0; ch < 3; ++ch) {
            // Strong means above 100 and weak below 40; the gap between them leaves room for soft
            // blending.
            if (c.centreStrong[static_cast<std::size_t>(ch)])
                EXPECT_GT(centre[ch], 100) << "channel " << ch;
            else
                EXPECT_LT(centre[ch], 40) << "channel " << ch;
        }
    }
}

TEST_F(Offscreen, AParticleIsASoftDiscFacingTheCamera) {
    RenderList list = Facing();
    list.particles = {kNearRed, kFarBlue};
    Image img = renderer->DrawToImage(list, 160, 120);
    // The near sprite is some 17 pixels across its radius: full in the middle, fading outwards,
    // with the far one showing around it.
    EXPECT_GT(Pixel(img, 80, 60)[0], 240);
    EXPECT_LT(Pixel(img, 80 + 14, 60)[0], 160);
    EXPECT_GT(Pixel(img, 80 + 14, 60)[2], 60) << "the far sprite shows through the soft rim";
    // The blue sprite is 5 across and 7 units away, so its radius is some 37 pixels: 25 pixels
    // from the centre is past the red one's 17 and still well inside the blue.
    EXPECT_GT(Pixel(img, 80, 60 + 25)[2], 100) << "beyond the near sprite, the far one";
    EXPECT_LT(Pixel(img, 80, 60 + 25)[0], 10);
    EXPECT_LT(Pixel(img, 2, 2)[0] + Pixel(img, 2, 2)[2], 5) << "outside both: the background";
    EXPECT_EQ(renderer->DrawCallsLastFrame(), 1u) << "all the particles in one draw";
}

struct OutlineCase {
    const char* what;
    PrimitiveKind mesh;
    Vec3 scale;
    float width;
    int rim;  // pixels right of the centre: outside the mesh, inside its outline
    // Has a default so that rows for meshes that face the camera unturned can leave it out.
    Quat rotation = Quat::Identity();
};

// Meshes 2 units across at the origin, seen from 5 units away; an outline of 0.2 units sticks
// out some 4 to 6 pixels beyond the silhouette.
const OutlineCase kOutlineCases[] = {
    {"sphere", PrimitiveKind::Sphere, {2, 2, 2}, 0.2f, 23},
    {"box, whose hard edges open no gap", PrimitiveKind::Box, {2, 2, 2}, 0.2f, 29},
    {"capsule", PrimitiveKind::Capsule, {2, 1, 2}, 0.2f, 23},
    {"cylinder", PrimitiveKind::Cylinder, {2, 1, 2}, 0.2f, 23},
    {"mirrored box", PrimitiveKind::Box, {-2, 2, 2}, 0.2f, 29},
    {"no outline", PrimitiveKind::Sphere, {2, 2, 2}, 0, 23},
    // A sheet has no inside: its outline is a larger copy behind it, seen from either side.
    {"quad", PrimitiveKind::Quad, {2, 2, 1}, 0.2f, 23},
    {"quad from behind", PrimitiveKind::Quad, {2, 2, 1}, 0.2f, 23, Quat::Euler(0, 180, 0)},
    {"plane", PrimitiveKind::Plane, {0.2f, 1, 0.2f}, 0.2f, 23, Quat::Euler(-90, 0, 0)},
};

TEST_F(Offscreen, AnOutlineRimsTheMeshInItsColourWithoutCoveringIt) {
    for (const OutlineCase& c : kOutlineCases) {
        SCOPED_TRACE(c.what);
        RenderList list = Facing();
        // Flat light again: the mesh shows as plain red and the outline as plain green, whichever
        // way a surface faces.
        list.ambient = Color::White();
        list.lightColor = Color::Black();
        list.meshes.push_back({c.mesh, Mat4::TRS({}, c.rotation, c.scale), Color::Red(),
                               Color::Black(), c.width, Color::Green()});
        Image img = renderer->DrawToImage(list, 160, 120);
        const std::uint8_t* centre = Pixel(img, 80, 60);
        EXPECT_GT(centre[0], 200) << "the mesh is drawn over its hull";
        EXPECT_LT(centre[1], 30);
        // Looks on both sides of the centre, since an outline that was shifted and not grown would
        // show on one side only.
        for (int side : {-1, 1}) {
            // For the sphere the silhouette lies some 21 pixels from the centre and its outline
            // reaches about 26, so 23 falls in between. The front of the box is nearer, at 4
            // units, which puts its edge at 26 pixels and its rim at 29.
            const std::uint8_t* rim = Pixel(img, 80 + side * c.rim, 60);
            const std::uint8_t* above = Pixel(img, 80, 60 + side * c.rim);
            if (c.width > 0) {
                EXPECT_GT(rim[1], 200) << "side " << side;
                EXPECT_LT(rim[0], 30) << "side " << side;
                if (c.mesh != PrimitiveKind::Capsule && c.mesh != PrimitiveKind::Cylinder) {
                    EXPECT_GT(above[1], 200) << "above/below " << side;
                }
            } else {
                EXPECT_LT(rim[0] + rim[1] + rim[2], 10) << "side " << side;
            }
            // Another 16 pixels out, 39 for the sphere and 45 for the box, the background must be
            // black again: the outline is a thin rim and does not spread.
            const std::uint8_t* beyond = Pixel(img, 80 + side * (c.rim + 16), 60);
            EXPECT_LT(beyond[0] + beyond[1] + beyond[2], 10) << "side " << side;
        }
        // An outline costs one more draw for its mesh, and a width of 0 must not cost any.
        EXPECT_EQ(renderer->DrawCallsLastFrame(), c.width > 0 ? 2u : 1u);
    }
}

}  // namespace
}  // namespace breakroom::platform::render::gl
