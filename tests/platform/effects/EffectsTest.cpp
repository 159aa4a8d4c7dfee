/*
 * Tests the outline highlight and the scale wobble on a small world that is stepped by hand.
 * Highlight results are read back through each renderer's resolved shader values, wobble results
 * through the object's local scale. Both effects act on state that belongs to others, so the tests
 * also check that hiding or disabling an effect gives that state back. Some changes need a world
 * step to show and others must show at once, which is why the calls to Step stand where they do.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/effects/BoneStimulationEffect.h"
#include "platform/effects/HighlightEffect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderProperty.h"

namespace breakroom::platform::effects {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using engine::World;
using engine::WorldDesc;
using render::MeshRenderer;
using render::ShaderProperty;

constexpr float kFrame = 0.02f;

// A ball with a renderer, and a child with another (inactive) renderer.
struct Ball : ::testing::Test {
    // Declaration order matters here: the world is built first because the later members come from
    // it, and the material precedes the two renderers because AddRenderer reads it while they are
    // being initialised.
    World world{WorldDesc{.consoleLog = false}};
    render::Material& material = world.resources.Emplace<render::Material>("Ball");
    SceneObject& ball = world.CreateObject("Ball");
    MeshRenderer& body = AddRenderer(ball);
    SceneObject& decal = world.CreateObject("Decal", &ball);
    MeshRenderer& decalRenderer = AddRenderer(decal);
    const int width = ShaderProperty::ToID("_OutlineWidth");
    const int color = ShaderProperty::ToID("_OutlineColor");

    MeshRenderer& AddRenderer(SceneObject& o) {
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = render::PrimitiveMesh::Sphere;
        r.SetSharedMaterial(&material);
        return r;
    }
};

TEST_F(Ball, HighlightOutlinesEveryRendererBelowAndKeepsOtherBlockValues) {
    // The inactive child must be outlined too, so the effect cannot look at active objects alone.
    decal.SetActive(false);
    render::MaterialPropertyBlock tint;
    tint.SetColor("_Color", Color::Red());
    // Set before the highlight, so the effect has to merge its outline into an existing block;
    // replacing the block would lose the red.
    body.SetPropertyBlock(tint);

    auto& highlight = ball.AddComponent<HighlightEffect>();
    highlight.outlineColor = Color::Green();
    highlight.outlineWidth = 0.05f;
    highlight.SetHighlighted(true);
    EXPECT_TRUE(highlight.isShown());
    for (MeshRenderer* r : {&body, &decalRenderer}) {
        EXPECT_FLOAT_EQ(r->ResolveFloat(width), 0.05f);
        EXPECT_EQ(r->ResolveColor(color), Color::Green());
    }
    EXPECT_EQ(body.ResolveColor(ShaderProperty::ToID("_Color")), Color::Red());
    // Both renderers share this material. The outline must stay in their own property blocks, or
    // everything drawn with the material would be outlined.
    EXPECT_FALSE(material.HasProperty(width));

    highlight.SetHighlighted(false);
    EXPECT_FALSE(highlight.isShown());
    EXPECT_FLOAT_EQ(body.ResolveFloat(width), 0);
    EXPECT_FLOAT_EQ(decalRenderer.ResolveFloat(width), 0);
    EXPECT_EQ(body.ResolveColor(ShaderProperty::ToID("_Color")), Color::Red());
}

TEST_F(Ball, HighlightFieldAndEnabledFlagTakeEffect) {
    auto& highlight = ball.AddComponent<HighlightEffect>();
    highlight.highlighted = true;  // as content or code writing the field
    // Writing the field does nothing by itself; the effect picks it up in the next step.
    // SetEnabled below acts without a step.
    EXPECT_FLOAT_EQ(body.ResolveFloat(width), 0);
    world.Step(kFrame);
    EXPECT_GT(body.ResolveFloat(width), 0);

    highlight.SetEnabled(false);  // hidden, but still asked for
    EXPECT_FLOAT_EQ(body.ResolveFloat(width), 0);
    EXPECT_TRUE(highlight.highlighted);
    highlight.SetEnabled(true);
    EXPECT_GT(body.ResolveFloat(width), 0);
}

TEST(HighlightFromContent, StartsHighlightedWhenTheTemplateSaysSo) {
    World world{WorldDesc{.consoleLog = false}};
    engine::CodeTemplate tmpl([](World& w, SceneObject* parent) {
        SceneObject& o = w.CreateObject("Ball", parent);
        o.AddComponent<MeshRenderer>();
        o.AddComponent<HighlightEffect>().highlighted = true;
        return &o;
    });
    SceneObject* ball = world.Instantiate(tmpl);
    ASSERT_NE(ball, nullptr);
    // No step has run since Instantiate, so the outline must already be there when the object is
    // handed back.
    EXPECT_GT(
        ball->GetComponent<MeshRenderer>()->ResolveFloat(ShaderProperty::ToID("_OutlineWidth")), 0);
}

TEST_F(Ball, StimulationJigglesKeepingVolumeAndSettlesBackWhenDisabled) {
    ball.transform().SetLocalScale({2, 2, 2});
    auto& jiggle = ball.AddComponent<BoneStimulationEffect>();
    jiggle.amplitude = 0.2f;
    float largest = 0;
    for (int i = 0; i < 25; ++i) {
        world.Step(kFrame);
        Vec3 s = ball.transform().localScale();
        // The rest scale is 2 on each axis, a volume of 8. Stretching y by 1.2 to 2.4 therefore
        // has to shrink x and z to about 1.826 each, as 2.4 × 1.826² is 8 again.
        EXPECT_NEAR(s.x * s.y * s.z, 8, 1e-3f);
        EXPECT_FLOAT_EQ(s.x, s.z);
        // Dividing by the rest scale of 2 gives the stretch, so an amplitude of 0.2 keeps y
        // between 1.6 and 2.4.
        EXPECT_LE(std::fabs(s.y / 2 - 1), 0.2f + 1e-5f);
        largest = std::max(largest, std::fabs(s.y / 2 - 1));
    }
    // Without this the loop would also pass for a ball that never moved.
    EXPECT_GT(largest, 0.05f);
    world.StepFrames(200, kFrame);  // four seconds: the swing has died away
    EXPECT_NEAR(ball.transform().localScale().y, 2, 1e-3f);

    jiggle.Stimulate();
    world.StepFrames(3, kFrame);
    EXPECT_GT(std::fabs(jiggle.stretch() - 1), 0.05f);
    // Switched off in mid-swing on purpose: the rest scale must come back exactly and at once, not
    // by letting the swing die away.
    jiggle.SetEnabled(false);
    EXPECT_EQ(ball.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(jiggle.stretch(), 1);
}

TEST_F(Ball, StimulationCanMoveAnotherObject) {
    auto& jiggle = world.CreateObject("Effect").AddComponent<BoneStimulationEffect>();
    // The target is changed while the effect is off, so that the swing starts on the ball and the
    // effect's own object keeps its scale of one.
    jiggle.SetEnabled(false);
    jiggle.target = &ball;
    jiggle.SetEnabled(true);
    world.StepFrames(3, kFrame);
    EXPECT_NE(ball.transform().localScale(), Vec3::One());
    EXPECT_EQ(jiggle.transform().localScale(), Vec3::One());
    world.DestroyImmediate(ball);
    world.Step(kFrame);  // a target that is gone is simply not moved
    // Disabling normally puts the target's scale back, so it too must cope with a target that no
    // longer exists.
    jiggle.SetEnabled(false);
}

}  // namespace
}  // namespace breakroom::platform::effects
