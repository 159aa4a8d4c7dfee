// The effect kinds as content names them: a scene of a highlight, a bone wobble and a
// breakable builds them with the fields given, and a wired event reaches an effect's operation.

#include "platform/effects/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::effects {
namespace {

using content::testing::ContentTest;
using content::testing::On;

class EffectsContentKinds : public ContentTest {
protected:
    // Runs before each test body, so the kinds are registered in the fixture's world by the time a
    // scene that names them is loaded.
    EffectsContentKinds() { RegisterEffectsContentKinds(world); }
};

TEST_F(EffectsContentKinds, ASceneSetsTheFieldsOfEveryKind) {
    ASSERT_NE(LoadScene(R"({"name": "Desk", "objects": [
      {"name": "Mug", "components": [
        {"kind": "HighlightEffect", "fields": {"outlineWidth": 0.05, "outlineColor": "#FF0000"}},
        {"kind": "FractureOnImpact", "fields": {"minImpactSpeed": 4, "piecesX": 2, "pieceMass": 0.5,
          "onFractured": [{"object": "Mug", "operation": "SetHighlighted", "argument": true}]}}]},
      {"name": "Arm", "components": [
        {"kind": "BoneStimulationEffect", "fields": {"target": "Mug", "amplitude": 0.3,
                                                     "ignoreTimeScale": true}}]}
    ]})"),
              nullptr)
        << Errors();

    auto& highlight = On<HighlightEffect>(world, "Mug");
    // Compared exactly: the number in the scene text must arrive as the same float that the
    // literal gives.
    EXPECT_EQ(highlight.outlineWidth, 0.05f);
    EXPECT_EQ(highlight.outlineColor, (engine::Color{1, 0, 0, 1}));
    auto& fracture = On<FractureOnImpact>(world, "Mug");
    EXPECT_EQ(fracture.minImpactSpeed, 4);
    EXPECT_EQ(fracture.piecesX, 2);
    // The scene leaves piecesY out, so this 3 is the kind's own default and shows that setting
    // piecesX leaves its neighbours alone.
    EXPECT_EQ(fracture.piecesY, 3);
    EXPECT_EQ(fracture.pieceMass, 0.5f);
    auto& wobble = On<BoneStimulationEffect>(world, "Arm");
    // The field holds just the name "Mug" in the scene and must end up referring to that very
    // object, although the effect itself sits on Arm.
    EXPECT_EQ(wobble.target.Get(), world.FindObject("Mug"));
    EXPECT_EQ(wobble.amplitude, 0.3f);
    EXPECT_TRUE(wobble.ignoreTimeScale);

    // Must be false first, or the check after the event would prove nothing about the wiring.
    EXPECT_FALSE(highlight.highlighted);
    // Raised by hand, so no collision is needed to see the wired SetHighlighted receive its
    // argument, true.
    fracture.onFractured.Invoke();
    EXPECT_TRUE(highlight.highlighted);
}

}  // namespace
}  // namespace breakroom::platform::effects
