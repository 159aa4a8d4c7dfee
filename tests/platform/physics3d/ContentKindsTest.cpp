// The 3D physics kinds as content names them: a scene of bodies, colliders, a joint, a
// character and a constraint builds them with the fields given; a mistyped field names the
// nearest one.

#include "platform/physics3d/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::physics3d {
namespace {

using content::testing::ContentTest;
using content::testing::On;

// Registers the physics kinds in the constructor, after the base has been built and before a test
// body runs. A scene that says "SphereCollider" can be loaded only once that name is known, and
// gtest builds a new fixture for each test, so the registration is repeated each time.
class Physics3DContentKinds : public ContentTest {
protected:
    Physics3DContentKinds() { RegisterPhysics3DContentKinds(world); }
};

// Loads one scene and reads the fields back from the built components. The values are picked to
// show that the content was applied, and one weight is left out to show its default.
TEST_F(Physics3DContentKinds, ASceneSetsTheFieldsOfEveryKind) {
    // An assert rather than an expect, since the lookups below need the objects of the scene; a
    // failure prints the collected content errors.
    ASSERT_NE(LoadScene(R"({"name": "Yard", "objects": [
      {"name": "Ball", "position": [0, 3, 0], "components": [
        {"kind": "Rigidbody", "fields": {"mass": 2.5, "drag": 0.1, "useGravity": false,
                                         "freezeRotation": true}},
        {"kind": "SphereCollider", "fields": {"radius": 0.25, "bounciness": 0.8, "center": [0, 0.1, 0]}}]},
      {"name": "Crate", "components": [
        {"kind": "Rigidbody", "fields": {"isKinematic": true}},
        {"kind": "BoxCollider", "fields": {"size": [2, 1, 3], "isTrigger": true}},
        {"kind": "BallJoint", "fields": {"connectedBody": "Ball", "anchor": [0, 1, 0],
                                         "enableCollision": true}}]},
      {"name": "Post", "components": [
        {"kind": "CapsuleCollider", "fields": {"radius": 0.2, "height": 3, "direction": 0,
                                               "friction": 0.1}}]},
      {"name": "Walker", "position": [5, 0, 0], "components": [
        {"kind": "CharacterController", "fields": {"radius": 0.3, "height": 1.5, "slopeLimit": 30}}]},
      {"name": "Marker", "components": [
        {"kind": "PositionConstraint", "fields": {
          "sources": [{"sourceTransform": "Ball", "weight": 0.5}, {"sourceTransform": "Walker"}],
          "translationOffset": [0, 1, 0], "weight": 0.75}}]}
    ]})"),
              nullptr)
        << Errors();

    auto& ballBody = On<Rigidbody>(world, "Ball");
    // Exact comparison is intended: the number in the text must end up as the same float as the
    // literal.
    EXPECT_EQ(ballBody.mass, 2.5f);
    EXPECT_EQ(ballBody.drag, 0.1f);
    EXPECT_FALSE(ballBody.useGravity);
    EXPECT_TRUE(ballBody.freezeRotation);
    auto& sphere = On<SphereCollider>(world, "Ball");
    EXPECT_EQ(sphere.radius, 0.25f);
    EXPECT_EQ(sphere.bounciness, 0.8f);
    EXPECT_EQ(sphere.center, (Vec3{0, 0.1f, 0}));

    EXPECT_TRUE(On<Rigidbody>(world, "Crate").isKinematic);
    auto& box = On<BoxCollider>(world, "Crate");
    EXPECT_EQ(box.size, (Vec3{2, 1, 3}));
    EXPECT_TRUE(box.isTrigger);
    auto& joint = On<BallJoint>(world, "Crate");
    // The content gives just the object name "Ball", and the joint's reference resolves to the
    // Rigidbody on that object.
    EXPECT_EQ(joint.connectedBody.Get(), &ballBody);
    EXPECT_EQ(joint.anchor, (Vec3{0, 1, 0}));
    EXPECT_TRUE(joint.enableCollision);

    auto& capsule = On<CapsuleCollider>(world, "Post");
    EXPECT_EQ(capsule.radius, 0.2f);
    EXPECT_EQ(capsule.height, 3);
    // The content writes the axis as a number, and 0 stands for X.
    EXPECT_EQ(capsule.direction, CapsuleCollider::X);
    EXPECT_EQ(capsule.friction, 0.1f);

    auto& walker = On<CharacterController>(world, "Walker");
    EXPECT_EQ(walker.radius, 0.3f);
    EXPECT_EQ(walker.height, 1.5f);
    EXPECT_EQ(walker.slopeLimit, 30);

    auto& marker = On<PositionConstraint>(world, "Marker");
    // Checked with an assert because the lines below index both entries.
    ASSERT_EQ(marker.sources.size(), 2u);
    // Here the same name "Ball" resolves to the scene object itself, not to one of its components.
    EXPECT_EQ(marker.sources[0].sourceTransform.Get(), world.FindObject("Ball"));
    EXPECT_EQ(marker.sources[0].weight, 0.5f);
    EXPECT_EQ(marker.sources[1].sourceTransform.Get(), world.FindObject("Walker"));
    // The second source gives no weight, so it keeps the default of 1.
    EXPECT_EQ(marker.sources[1].weight, 1);
    EXPECT_EQ(marker.translationOffset, (Vec3{0, 1, 0}));
    EXPECT_EQ(marker.weight, 0.75f);
}

// A misspelt field must make the scene fail instead of being skipped, and the message must help to
// find it.
TEST_F(Physics3DContentKinds, AMistypedFieldNamesTheNearestOne) {
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [{"name": "Ball",
        "components": [{"kind": "SphereCollider", "fields": {"raduis": 2}}]}]})"));
    // The path leads to the bad field through zero-based indices: first object, first component,
    // then its fields. The suggestion is the known field closest to "raduis".
    EXPECT_TRUE(report.Contains(
        R"(/objects/0/components/0/fields/raduis: SphereCollider has no field "raduis" (did you mean "radius"?))"))
        << Errors();
}

}  // namespace
}  // namespace breakroom::platform::physics3d
