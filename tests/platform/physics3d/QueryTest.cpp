/*
 * Checks overlap, ray and sphere queries against small static scenes, then the layer names, masks
 * and collision matrix that filter them. Most query tests share a row of three spheres along the x
 * axis, so the expected hits follow from simple distances. The world is not stepped here, so
 * queries must see objects as they were last placed, including layer changes made just before the
 * call. A query's mask and trigger choice decide which colliders it may return, with a world
 * setting as the fallback for triggers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/physics3d/PhysicsFixture.h"

namespace breakroom::platform::physics3d {
namespace {

using testing::PhysicsFixture;

// Three static spheres in a row on different layers; the middle one a trigger.
struct Row : PhysicsFixture {
    // Point at components owned by the world in the base class, so they are valid as long as the
    // fixture lives.
    SphereCollider* wall;
    SphereCollider* zone;
    SphereCollider* ball;
    // The order of creation matters: overlap results are expected as Wall, Zone, Ball.
    Row() {
        wall = &Sphere("Wall", {2, 0, 0}, layers::kWall, false);
        zone = &Sphere("Zone", {4, 0, 0}, layers::kDefault, true);
        ball = &Sphere("Ball", {6, 0, 0}, layers::kBall, false);
    }
    SphereCollider& Sphere(const char* name, Vec3 p, int layer, bool trigger) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(p);
        o.SetLayer(layer);
        auto& s = o.AddComponent<SphereCollider>();
        s.radius = 0.5f;
        s.isTrigger = trigger;
        return s;
    }
    // Turns the found colliders into object names, so that a case can list what it expects as
    // plain text.
    std::vector<std::string> Overlap(Vec3 c, float r, LayerMask m, QueryTriggerInteraction q) {
        std::vector<Collider*> found;
        physics.OverlapSphere(c, r, found, m, q);
        std::vector<std::string> names;
        for (Collider* col : found)
            names.push_back(col->gameObject().name());
        // Returned unsorted, because the order of the results is part of what the cases check.
        return names;
    }
};

// One overlap query with the names it should find, in order. The name field also becomes the
// test's name, so it must be unique and made of letters, digits or underscores.
struct OverlapCase {
    const char* name;
    Vec3 center;
    float radius;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    std::vector<std::string> expected;
};

class Overlaps : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlaps, HonourMaskAndTriggerChoice) {
    Row f;
    const OverlapCase& c = GetParam();
    // Set before the query, as it counts only when the case passes UseGlobal; Collide and Ignore
    // override it.
    f.physics.queriesHitTriggers = c.globalHitsTriggers;
    EXPECT_EQ(f.Overlap(c.center, c.radius, c.mask, c.triggers), c.expected);
}

const LayerMask kAll = LayerMask::Everything();
using Q = QueryTriggerInteraction;

INSTANTIATE_TEST_SUITE_P(
    Physics3D, Overlaps,
    ::testing::Values(
        OverlapCase{"AllInEnablingOrder",
                    {4, 0, 0},
                    2.5f,
                    kAll,
                    Q::UseGlobal,
                    true,
                    {"Wall", "Zone", "Ball"}},
        OverlapCase{"IgnoreTriggers", {4, 0, 0}, 2.5f, kAll, Q::Ignore, true, {"Wall", "Ball"}},
        OverlapCase{
            "GlobalSettingOff", {4, 0, 0}, 2.5f, kAll, Q::UseGlobal, false, {"Wall", "Ball"}},
        OverlapCase{"CollideOverridesGlobal",
                    {4, 0, 0},
                    2.5f,
                    kAll,
                    Q::Collide,
                    false,
                    {"Wall", "Zone", "Ball"}},
        OverlapCase{"MaskByName",
                    {4, 0, 0},
                    2.5f,
                    LayerMask::GetMask({"Ball", "Wall"}),
                    Q::UseGlobal,
                    true,
                    {"Wall", "Ball"}},
        OverlapCase{"MaskOneLayer",
                    {4, 0, 0},
                    2.5f,
                    LayerMask::Of(layers::kBall),
                    Q::UseGlobal,
                    true,
                    {"Ball"}},
        OverlapCase{"TouchingSurfaceCounts", {0, 0, 0}, 1.5f, kAll, Q::UseGlobal, true, {"Wall"}},
        OverlapCase{"JustShort", {0, 0, 0}, 1.49f, kAll, Q::UseGlobal, true, {}},
        OverlapCase{"InsideCounts", {6.1f, 0, 0}, 0.01f, kAll, Q::UseGlobal, true, {"Ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycasts, NearestHitWithMaskAndTriggers) {
    Row f;
    RaycastHit hit;
    ASSERT_TRUE(f.physics.Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, f.wall);
    // The wall's centre is at 2 and its radius is 0.5, so the ray meets it at 1.5 with the normal
    // facing back along the ray.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3);

    // Without the wall's layer the next thing on the ray is the trigger, which counts by default;
    // ignoring triggers then leaves the ball.
    ASSERT_TRUE(f.physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, ~LayerMask::Of(layers::kWall)));
    EXPECT_EQ(hit.collider, f.zone);
    ASSERT_TRUE(f.physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, ~LayerMask::Of(layers::kWall),
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, f.ball);
    EXPECT_FALSE(f.physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 1.4f)) << "short of the wall";
    EXPECT_FALSE(f.physics.Raycast({0, 0, 0}, {-1, 0, 0}, hit));
    // A zero direction cannot be normalised, so the query must report a miss.
    EXPECT_FALSE(f.physics.Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
}

// With no mask given, the ray passes through an object on kIgnoreRaycast and reports what lies
// behind it.
TEST(Raycasts, DefaultLayersSkipIgnoreRaycast) {
    Row f;
    f.wall->gameObject().SetLayer(layers::kIgnoreRaycast);
    RaycastHit hit;
    ASSERT_TRUE(f.physics.Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, f.zone);
}

// Two child colliders form one body, yet a hit must name the child that was struck, its transform
// and the parent's Rigidbody.
TEST(Raycasts, FindTheChildColliderOfACompoundBody) {
    PhysicsFixture f;
    SceneObject& body = f.world.CreateObject("Body");
    body.AddComponent<Rigidbody>().useGravity = false;
    SceneObject& left = f.world.CreateObject("Left", &body);
    left.transform().SetLocalPosition({-1, 0, 0});
    auto& l = left.AddComponent<BoxCollider>();
    SceneObject& right = f.world.CreateObject("Right", &body);
    right.transform().SetLocalPosition({1, 0, 0});
    auto& r = right.AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(f.physics.Raycast({1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &r);
    EXPECT_EQ(hit.rigidbody, body.GetComponent<Rigidbody>());
    EXPECT_EQ(&hit.transform(), &right.transform());
    ASSERT_TRUE(f.physics.Raycast({-1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &l);
    // The box keeps its default size and sits at y = 0, so its top is at 0.5.
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3);

    // A mask that takes only one child: the body is still cast against, for that child alone.
    left.SetLayer(layers::kWall);
    const LayerMask walls = LayerMask::Of(layers::kWall);
    ASSERT_TRUE(f.physics.Raycast({-1, 5, 0}, {0, -1, 0}, hit, 100, walls));
    EXPECT_EQ(hit.collider, &l);
    // The right child is not on the wall layer, so this ray misses although it meets the same
    // body.
    EXPECT_FALSE(f.physics.Raycast({1, 5, 0}, {0, -1, 0}, hit, 100, walls));
    ASSERT_TRUE(f.physics.SphereCast({-1, 5, 0}, 0.1f, {0, -1, 0}, hit, 100, walls));
    EXPECT_EQ(hit.collider, &l);
}

TEST(SphereCasts, SweepToTheFirstSurface) {
    Row f;
    RaycastHit hit;
    ASSERT_TRUE(f.physics.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, f.wall);
    // The distance is how far the sphere's centre travels: 2 - 0.5 - 0.25 = 1.25.
    EXPECT_NEAR(hit.distance, 1.25f, 0.02f);
    // Passing beside the wall within its reach still hits it; farther out it does not.
    EXPECT_TRUE(f.physics.SphereCast({0, 0.6f, 0}, 0.25f, {1, 0, 0}, hit, 10,
                                     LayerMask::Of(layers::kWall)));
    // The two radii add up to 0.75, so a path 0.6 beside the centre hits and one 0.8 beside it
    // misses.
    EXPECT_FALSE(f.physics.SphereCast({0, 0.8f, 0}, 0.25f, {1, 0, 0}, hit, 10,
                                      LayerMask::Of(layers::kWall)));
}

TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(NameToLayer("Default"), 0);
    EXPECT_EQ(NameToLayer("Ragdoll"), layers::kRagdoll);
    EXPECT_EQ(NameToLayer("ragdoll"), -1) << "names match exactly";
    EXPECT_EQ(NameToLayer(""), -1);
    EXPECT_EQ(LayerToName(layers::kBall), "Ball");
    // A valid layer without a name and a number past the last layer, 31, both give an empty name.
    EXPECT_EQ(LayerToName(3), "");
    EXPECT_EQ(LayerToName(32), "");
    // The unknown name "Nope" adds no bit and does not spoil the others.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Ball", "Nope"}).value,
              (1u << 0) | (1u << layers::kBall));
    EXPECT_FALSE(kDefaultRaycastLayers.Contains(layers::kIgnoreRaycast));
    EXPECT_TRUE(kDefaultRaycastLayers.Contains(layers::kDefault));
    // Even the full mask must refuse 32, since shifting a 32-bit value by 32 is undefined in C++.
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
}

// Some pairs are ignored from the start, such as ball and character. Each change is read back with
// the layers swapped to show that both orders share one setting.
TEST(Layers, MatrixIsSymmetricAndRefusesBadLayers) {
    PhysicsFixture f;
    EXPECT_TRUE(f.physics.GetIgnoreLayerCollision(layers::kBall, layers::kCharacter));
    EXPECT_FALSE(f.physics.GetIgnoreLayerCollision(layers::kBall, layers::kRagdoll));
    f.physics.IgnoreLayerCollision(layers::kWall, layers::kBall);
    EXPECT_TRUE(f.physics.GetIgnoreLayerCollision(layers::kBall, layers::kWall));
    f.physics.IgnoreLayerCollision(layers::kBall, layers::kWall, false);
    EXPECT_FALSE(f.physics.GetIgnoreLayerCollision(layers::kWall, layers::kBall));
    engine::LogCapture log(f.world.log);
    // Layer 40 is out of range, so the call must log an error that names the number.
    f.physics.IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "40"));
}

}  // namespace
}  // namespace breakroom::platform::physics3d
