// The rendering kinds as content names them: renderers take their materials by resource name,
// a line its points, a light its type and colour; a mistyped field names the nearest one.

#include "platform/render/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::render {
namespace {

using content::testing::ContentTest;
using engine::Vec3;

class RenderContentKinds : public ContentTest {
protected:
    RenderContentKinds() { RegisterRenderContentKinds(world); }
};

TEST_F(RenderContentKinds, ASceneSetsTheFieldsOfEveryKind) {
    Material& paper = world.resources.Emplace<Material>("Paper");
    Material& ink = world.resources.Emplace<Material>("Ink");
    ASSERT_NE(LoadScene(R"({"name": "Desk", "objects": [
      {"name": "Ball", "components": [{"kind": "MeshRenderer", "fields": {
         "mesh": "Sphere", "materials": ["Paper", "Ink"], "castShadows": false}}]},
      {"name": "Aim", "components": [{"kind": "LineRenderer", "fields": {
         "positions": [[0, 0, 0], [1, 2, 3]], "useWorldSpace": false, "loop": true,
         "startWidth": 0.5, "endColor": "#FF0000", "materials": ["Ink"]}}]},
      {"name": "Lamp", "components": [{"kind": "Light", "fields": {
         "type": "Spot", "color": "#FFFF00", "intensity": 2, "spotAngle": 45, "shadows": "Soft"}}]}
    ]})"),
              nullptr)
        << Errors();

    auto* ball = world.FindObject("Ball")->GetComponent<MeshRenderer>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->mesh, PrimitiveMesh::Sphere);
    ASSERT_EQ(ball->sharedMaterials.size(), 2u);
    EXPECT_EQ(ball->sharedMaterials[0].Get(), &paper);
    EXPECT_EQ(ball->sharedMaterials[1].Get(), &ink);
    EXPECT_FALSE(ball->castShadows);

    auto* aim = world.FindObject("Aim")->GetComponent<LineRenderer>();
    ASSERT_NE(aim, nullptr);
    ASSERT_EQ(aim->positionCount(), 2);
    EXPECT_EQ(aim->GetPosition(1), (Vec3{1, 2, 3}));
    EXPECT_FALSE(aim->useWorldSpace);
    EXPECT_TRUE(aim->loop);
    EXPECT_EQ(aim->startWidth, 0.5f);
    EXPECT_EQ(aim->endColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(aim->sharedMaterial(), &ink);

    auto* lamp = world.FindObject("Lamp")->GetComponent<Light>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->type, LightType::Spot);
    EXPECT_EQ(lamp->color, (Color{1, 1, 0, 1}));
    EXPECT_EQ(lamp->intensity, 2);
    EXPECT_EQ(lamp->spotAngle, 45);
    EXPECT_EQ(lamp->shadows, LightShadows::Soft);
}

TEST_F(RenderContentKinds, AMistypedFieldNamesTheNearestOne) {
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [{"name": "Lamp",
        "components": [{"kind": "Light", "fields": {"intensty": 2}}]}]})"));
    EXPECT_TRUE(report.Contains(
        R"(/objects/0/components/0/fields/intensty: Light has no field "intensty" (did you mean "intensity"?))"))
        << Errors();
}

}  // namespace
}  // namespace breakroom::platform::render
