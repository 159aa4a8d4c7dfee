/*
 * Tests a component that replaces an object with box-shaped pieces when something hits it hard
 * enough. CrateWorld builds a crate, throws balls at it and steps the physics until it breaks;
 * tests of the pieces themselves mostly call Fracture directly and need no collision. Results are
 * read from the component's list of pieces, from the count of raised events and from the crate's
 * own components, which are switched off while the crate object stays. Each test builds its own
 * world, since a crate breaks only once.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/effects/FractureOnImpact.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderProperty.h"

namespace breakroom::platform::effects {
namespace {

using engine::Color;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using engine::World;
using engine::WorldDesc;
using physics3d::BoxCollider;
using physics3d::LayerMask;
using physics3d::Rigidbody;
using physics3d::SphereCollider;
namespace layers = physics3d::layers;

constexpr float kFrame = 0.02f;  // one fixed step a frame

// Compares each axis with a tolerance, as rotated and scaled positions carry rounding errors.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A green crate, 2 m long on x, standing still without gravity, that breaks above 2 m/s.
template <typename Kind = FractureOnImpact>
struct CrateWorld {
    World world{WorldDesc{.consoleLog = false}};
    physics3d::PhysicsWorld3D& physics = world.Service<physics3d::PhysicsWorld3D>();
    render::Material& material = world.resources.Emplace<render::Material>("Crate");
    SceneObject& crate = world.CreateObject("Crate");
    render::MeshRenderer* look = nullptr;
    Kind* fracture = nullptr;
    int raised = 0;

    CrateWorld() {
        // Without gravity a thrown ball flies straight along x and meets the crate at about the
        // speed it was given, which the threshold cases rely on.
        physics.SetGravity({});
        material.SetColor(Color::Green());
        crate.transform().SetLocalScale({2, 1, 1});
        look = &crate.AddComponent<render::MeshRenderer>();
        look->SetSharedMaterial(&material);
        crate.AddComponent<BoxCollider>();
        fracture = &crate.AddComponent<Kind>();
        fracture->minImpactSpeed = 2;
        // 2 × 2 × 1 gives the four pieces that many of the tests expect.
        fracture->piecesX = 2;
        fracture->piecesY = 2;
        fracture->piecesZ = 1;
        // The handler holds this object's address, so a CrateWorld must stay where it was built; a
        // copy's event would still count on the first one.
        fracture->onFractured.Add([this] { ++raised; });
    }

    // A ball from 3 m off on -x, flying along +x.
    Rigidbody& Throw(float speed, int layer = layers::kDefault, std::string tag = "Untagged") {
        SceneObject& ball = world.CreateObject("Ball");
        ball.SetLayer(layer);
        ball.SetTag(std::move(tag));
        // The ball's surface starts at x = -2.75 and the crate's near face is at x = -1, which
        // leaves 1.75 m to fly.
        ball.transform().SetPosition({-3, 0, 0});
        ball.AddComponent<SphereCollider>().SetRadius(0.25f);
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetVelocity({speed, 0, 0});
        return body;
    }
    // Steps until the crate shatters, at most `limit` frames; true when it did.
    bool StepUntilFractured(int limit = 300) {
        // 300 frames are 6 s, while the slowest ball thrown, at 1 m/s, needs about 1.75 s to
        // arrive. A false result therefore means that the ball hit and the crate held, not that
        // time ran out. A crate already broken costs no step.
        for (int i = 0; i < limit && !fracture->fractured(); ++i)
            world.Step(kFrame);
        return fracture->fractured();
    }
};

struct ImpactCase {
    const char* name;
    float speed;
    int ballLayer;
    bool enabled;
    bool shatters;
};

TEST(FractureOnImpact, ShattersOnlyAboveTheSpeedFromBreakingLayersWhileEnabled) {
    // Each row that must not shatter fails for one reason only: the 8 m/s balls are well above the
    // threshold of 2, so just the layer or the disabled flag can stop them. A speed of exactly 2
    // is not enough.
    const ImpactCase cases[] = {
        {"slow", 1, layers::kDefault, true, false},
        {"exactly the threshold", 2, layers::kDefault, true, false},
        {"fast", 2.5f, layers::kDefault, true, true},
        {"fast from a layer that cannot break it", 8, layers::kTransparentFX, true, false},
        {"fast while disabled", 8, layers::kDefault, false, false},
    };
    for (const ImpactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row, so no ball or broken crate is carried over to the next.
        CrateWorld crate;
        // The complement of a single layer: everything except kTransparentFX may break the crate.
        crate.fracture->breakingLayers = ~LayerMask::Of(layers::kTransparentFX);
        crate.fracture->SetEnabled(c.enabled);
        crate.Throw(c.speed, c.ballLayer);
        EXPECT_EQ(crate.StepUntilFractured(), c.shatters);
        EXPECT_EQ(crate.raised, c.shatters ? 1 : 0);
        EXPECT_EQ(crate.fracture->pieces().size(), c.shatters ? 4u : 0u);
        // Breaking hides the crate and stops it colliding but does not destroy it, so its
        // component can still be asked for the pieces.
        EXPECT_EQ(crate.look->enabled(), !c.shatters);
        EXPECT_EQ(crate.crate.GetComponent<BoxCollider>()->enabled(), !c.shatters);
    }
}

TEST(FractureOnImpact, ShattersOnceIntoPiecesOfItsColour) {
    CrateWorld crate;
    // The red is in the renderer's property block while the shared material stays green. Pieces
    // that took over the material alone would come out green.
    crate.look->SetPropertyBlock([] {
        render::MaterialPropertyBlock tint;
        tint.SetColor("_Color", Color::Red());
        return tint;
    }());
    crate.Throw(5);
    ASSERT_TRUE(crate.StepUntilFractured());
    // Kept for the comparison after the second ball, which must find the same pieces and not a new
    // set.
    const auto pieces = crate.fracture->pieces();
    const int colorId = render::ShaderProperty::ToID("_Color");
    for (const auto& ref : pieces) {
        ASSERT_TRUE(ref);
        auto* pieceLook = ref->GetComponent<render::MeshRenderer>();
        ASSERT_NE(pieceLook, nullptr);
        EXPECT_EQ(pieceLook->mesh, render::PrimitiveMesh::Box);
        EXPECT_EQ(pieceLook->sharedMaterial(), &crate.material);
        EXPECT_EQ(pieceLook->ResolveColor(colorId), Color::Red()) << "drawn as the crate was";
        auto* body = ref->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic);
        EXPECT_NE(ref->GetComponent<BoxCollider>(), nullptr);
    }

    // Another hard ball, and a direct call, change nothing.
    crate.Throw(8);
    crate.world.StepFrames(100, kFrame);
    crate.fracture->Fracture();
    EXPECT_EQ(crate.raised, 1);
    EXPECT_EQ(crate.fracture->pieces(), pieces);
    // The one left is the crate's own: the pieces carry no such component and so cannot shatter in
    // turn.
    EXPECT_EQ(crate.world.FindObjectsByType<FractureOnImpact>().size(), 1u);
    EXPECT_EQ(crate.world.FindObject("Crate pieces")->childCount(), 4);
}

TEST(FractureOnImpact, PiecesFillTheRotatedScaledBounds) {
    CrateWorld crate;
    const Quat yaw = Quat::Euler(0, 90, 0);
    crate.crate.transform().SetPositionAndRotation({1, 2, 3}, yaw);
    crate.fracture->Fracture();
    ASSERT_EQ(crate.fracture->pieces().size(), 4u);
    int index = 0;
    // The loops follow the order of the list, with y running fastest: index 0 is low x and low y,
    // 1 is low x and high y, 2 and 3 are the same at high x. The single layer in z is centred on
    // 0.
    for (float x : {-0.25f, 0.25f}) {
        for (float y : {-0.25f, 0.25f}) {
            const auto& piece = crate.fracture->pieces()[static_cast<std::size_t>(index++)];
            // A quarter of the crate in its own axes: 1 m along its x (scaled by 2), 0.5 m up.
            ExpectNear(piece->transform().position(), Vec3{1, 2, 3} + yaw * Vec3{x * 2, y, 0},
                       piece->name());
            // The crate's scale divided by the counts: 2/2, 1/2 and 1/1.
            ExpectNear(piece->transform().lossyScale(), {1, 0.5f, 1}, piece->name());
            EXPECT_LT(Quat::Angle(piece->transform().rotation(), yaw), 0.01f);
        }
    }
}

TEST(FractureOnImpact, PiecesCarryTheBodysMotionAndThePush) {
    CrateWorld crate;
    auto& body = crate.crate.AddComponent<Rigidbody>();
    body.SetVelocity({1, 0, 0});
    body.SetAngularVelocity({0, 2, 0});
    // With a single row the two centres lie at y = 0, left and right of the crate's centre, so the
    // push is purely along x and easy to tell from the spin.
    crate.fracture->piecesY = 1;
    crate.fracture->pieceMass = 0.25f;
    crate.fracture->explosionForce = 0.5f;  // 2 m/s outward for a 0.25 kg piece
    crate.fracture->Fracture();
    EXPECT_FALSE(body.enabled()) << "the hidden shell stops moving";

    ASSERT_EQ(crate.fracture->pieces().size(), 2u);
    Rigidbody& left = *crate.fracture->pieces()[0]->GetComponent<Rigidbody>();
    Rigidbody& right = *crate.fracture->pieces()[1]->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(left.mass, 0.25f);
    // The spin of 2 rad/s about y moves a piece 0.5 m off the axis at 1 m/s across.
    ExpectNear(left.velocity(), {1 - 2, 0, 1}, "left");
    ExpectNear(right.velocity(), {1 + 2, 0, -1}, "right");
    ExpectNear(right.angularVelocity(), {0, 2, 0}, "spin");

    const Vec3 before = right.transform().position();
    crate.world.Step(kFrame);
    // At 3 m/s one frame covers 0.06 m, so passing 0.05 shows that the physics really moves the
    // piece with the velocity it was given.
    EXPECT_GT(right.transform().position().x, before.x + 0.05f);
}

TEST(FractureOnImpact, PiecesGoAfterTheirLifetimeEvenWithoutTheOriginal) {
    struct Case {
        float lifetime;
        bool goneAfterASecond;
    };
    // A lifetime of 0 means that the pieces stay for good, not that they vanish at once.
    for (Case c : {Case{0.5f, true}, Case{0, false}}) {
        SCOPED_TRACE(c.lifetime);
        CrateWorld crate;
        crate.fracture->pieceLifetime = c.lifetime;
        crate.fracture->Fracture();
        // Taken before the crate is destroyed, because the component that lists the pieces goes
        // with it.
        const auto pieces = crate.fracture->pieces();
        crate.world.StepFrames(20, kFrame);  // 0.4 s
        EXPECT_TRUE(pieces.front());
        // At 0.4 s the 0.5 s lifetime is still running, so whatever ends it cannot depend on the
        // crate. The 30 frames after this bring the total to 1 s.
        crate.world.Destroy(crate.crate);  // the pieces keep their own time
        crate.world.StepFrames(30, kFrame);
        for (const auto& piece : pieces)
            EXPECT_EQ(!piece, c.goneAfterASecond);
        // The parent that groups the pieces must go along with them and not stay behind empty.
        EXPECT_EQ(crate.world.FindObject("Crate pieces") == nullptr, c.goneAfterASecond);
    }
}

TEST(FractureOnImpact, BadCountsAndMassAreReportedAndReplaced) {
    CrateWorld crate;
    // Has to exist before Fracture is called, so that it sees the errors logged there.
    engine::LogCapture capture(crate.world.log);
    crate.fracture->piecesX = 0;
    crate.fracture->pieceMass = -1;
    crate.fracture->Fracture();
    // The refused 0 becomes 1 while piecesY keeps its 2, so one bad field does not reset the
    // others. The refused mass becomes 1 as well.
    EXPECT_EQ(crate.fracture->pieces().size(), 2u);  // 1 × 2 × 1
    EXPECT_FLOAT_EQ(crate.fracture->pieces()[0]->GetComponent<Rigidbody>()->mass, 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'Crate': piecesX 0 refused"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'Crate': pieceMass -1 refused"));
}

// A kind that lets balls tagged "Ball" through, as a filtering subclass does.
class SparedByBalls : public FractureOnImpact {
public:
    // An impact counts only if the override passes it on to HandleImpact; leaving the call out is
    // enough to ignore it.
    void OnCollisionEnter(const physics3d::Collision& collision) override {
        if (!collision.gameObject->CompareTag("Ball"))
            HandleImpact(collision);
    }
};

TEST(FractureOnImpact, SubclassesFilterWhichImpactsCount) {
    CrateWorld<SparedByBalls> crate;
    // 5 m/s is well above the threshold, so the tag alone keeps the crate whole. The second ball
    // differs only in its tag and must break it.
    crate.Throw(5, layers::kDefault, "Ball");
    EXPECT_FALSE(crate.StepUntilFractured());
    crate.Throw(5);
    EXPECT_TRUE(crate.StepUntilFractured());
    EXPECT_EQ(crate.raised, 1);
}

}  // namespace
}  // namespace breakroom::platform::effects
