/*
 * These tests check how a puppet's muscle bodies keep to the animated bones, fall limp on a kill,
 * follow again on a resurrect and obey the kinematic and active modes. They take a competitor rig
 * from the fixture, change the puppet's state, advance the world with Steps and then measure each
 * muscle's distance from its bone with Gap. Contacts are recorded by listener components added to
 * the ball or to the muscles. The last test plays one scripted match twice, each in a fresh world,
 * and compares the final positions.
 */
#include <gtest/gtest.h>

#include "platform/physics3d/ContactListener3D.h"
#include "tests/platform/character/CharacterFixture.h"

namespace breakroom::platform::character {
namespace {

using engine::SceneObject;
using testing::CharacterFixture;

// The offset is in the bone's own frame, so it is rotated by the bone before being added to the
// bone's position. Zero means the muscle sits exactly where its bone wants it. The index must be
// below the muscle count and the rig must have the bone, as neither is checked here.
float Gap(const Puppet& p, const CharacterAnimator& a, int muscle) {
    const Muscle& m = p.muscles()[static_cast<std::size_t>(muscle)];
    engine::Transform* bone = a.GetBone(m.bone);
    Vec3 want = bone->position() + bone->rotation() * m.offsetPosition;
    return Vec3::Distance(m.object->transform().position(), want);
}

TEST(Puppets, HaveTwelveMusclesWithTheHeadAtEleven) {
    CharacterFixture f;
    auto rig = f.Competitor();
    Puppet& p = *rig.puppet;
    ASSERT_TRUE(p.built());
    ASSERT_EQ(p.muscleCount(), kMuscleCount);
    // This has to be an ASSERT, since the lines below index the list and would read past its end
    // if it were shorter.
    ASSERT_EQ(p.muscles().size(), 12u);
    EXPECT_EQ(p.muscles()[kHeadMuscle].bone, HumanBone::Head);
    EXPECT_EQ(p.MuscleObject(11)->name(), "Muscle Head");
    // Valid indices run from 0 to 11, so 12 is the first one past the end and gives null instead
    // of an out-of-range read.
    EXPECT_EQ(p.MuscleObject(12), nullptr);
    EXPECT_EQ(p.character(), rig.character);
    for (int i = 0; i < kMuscleCount; ++i) {
        const Muscle& m = p.muscles()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(m.object && m.body && m.collider) << i;
        EXPECT_EQ(m.object->layer(), physics3d::layers::kRagdoll);
        EXPECT_EQ(m.joint.IsValid(), i != 0) << "every muscle but the hips hangs from another";
        EXPECT_NEAR(Gap(p, *rig.animator, i), 0, 1e-4) << "starts on its bone";
    }
    // The head sphere sits on the head, a little above the head bone.
    EXPECT_NEAR(p.MuscleObject(kHeadMuscle)->transform().position().y, 1.72f, 1e-3);
}

TEST(Puppets, KillGoesLimpAndResurrectFollowsAgain) {
    CharacterFixture f;
    auto rig = f.Competitor();
    Puppet& p = *rig.puppet;
    f.Steps(25);
    for (int i = 0; i < kMuscleCount; ++i)
        EXPECT_LT(Gap(p, *rig.animator, i), 0.05f) << "active muscles hold the pose " << i;

    p.Kill();
    EXPECT_EQ(p.state(), PuppetState::Dead);
    f.Steps(150);
    // The pointer is kept so that the check after Resurrect can show that the muscle object was
    // reused, not rebuilt.
    SceneObject* head = p.MuscleObject(kHeadMuscle);
    EXPECT_LT(head->transform().position().y, 0.6f) << "the body collapsed";
    // The bones show the fallen body.
    EXPECT_LT(rig.animator->GetBone(HumanBone::Head)->position().y, 0.6f);
    EXPECT_EQ(p.muscleCount(), kMuscleCount);

    p.Resurrect();
    EXPECT_TRUE(p.isAlive());
    EXPECT_EQ(p.muscleCount(), kMuscleCount);
    EXPECT_EQ(p.MuscleObject(kHeadMuscle), head) << "the same head muscle";
    f.Steps(100);
    EXPECT_GT(head->transform().position().y, 1.5f) << "back up following the pose";
    p.Kill();
    // Killing a puppet that is already dead must leave it dead.
    p.Kill();
    EXPECT_EQ(p.state(), PuppetState::Dead);
}

TEST(Puppets, KinematicModeSitsExactlyOnTheBonesAndIsNotPushed) {
    CharacterFixture f;
    auto rig = f.Competitor();
    Puppet& p = *rig.puppet;
    p.SwitchToKinematicMode();
    for (const Muscle& m : p.muscles())
        EXPECT_TRUE(m.body->isKinematic);
    // Move the character: the muscles follow at once, exactly.
    rig.characterObject->transform().SetPosition({1, 0, 0});
    f.Steps(2);
    for (int i = 0; i < kMuscleCount; ++i)
        EXPECT_NEAR(Gap(p, *rig.animator, i), 0, 1e-4) << i;
    p.SwitchToActiveMode();
    EXPECT_EQ(p.mode(), PuppetMode::Active);
    for (const Muscle& m : p.muscles())
        EXPECT_FALSE(m.body->isKinematic);
    // A dead puppet stays limp whatever the mode says.
    p.Kill();
    // The mode asked for while dead is remembered but not applied: the bodies stay dynamic here,
    // and Resurrect below is what turns them kinematic.
    p.SwitchToKinematicMode();
    for (const Muscle& m : p.muscles())
        EXPECT_FALSE(m.body->isKinematic);
    p.Resurrect();
    for (const Muscle& m : p.muscles())
        EXPECT_TRUE(m.body->isKinematic);
}

// Records contacts between a ball and anything, with the other side's root.
struct Hits : engine::Component, physics3d::IContactListener3D {
    // The two lists grow together, so the same index in both describes the same contact.
    std::vector<std::string> roots;
    std::vector<int> layers;
    void OnCollisionEnter(const physics3d::Collision& c) override {
        roots.push_back(c.root().name());
        layers.push_back(c.collider->layer());
    }
};

TEST(Puppets, BallsStrikeMusclesAndFindTheCompetitorRoot) {
    CharacterFixture f;
    f.Competitor();
    SceneObject& ball = f.world.CreateObject("Ball");
    ball.SetLayer(physics3d::layers::kBall);
    ball.transform().SetPosition({0, 1.3f, 3});
    ball.AddComponent<physics3d::SphereCollider>().radius = 0.15f;
    auto& rb = ball.AddComponent<physics3d::Rigidbody>();
    // Without gravity the ball keeps its height of 1.3 and flies straight; from z = 3 at 10 units
    // a second it reaches z = 0 after about 0.3 seconds.
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, -10});
    auto& hits = ball.AddComponent<Hits>();
    f.Steps(30);
    // Calling front() on an empty vector is undefined, so the test must stop here if nothing was
    // hit.
    ASSERT_FALSE(hits.roots.empty());
    EXPECT_EQ(hits.roots.front(), "Competitor");
    EXPECT_EQ(hits.layers.front(), physics3d::layers::kRagdoll)
        << "the ball meets the muscles, not the controller's capsule";
}

TEST(Puppets, MusclesNeverCollideWithEachOtherAcrossModeChanges) {
    struct SelfHits : engine::Component, physics3d::IContactListener3D {
        int n = 0;
        void OnCollisionEnter(const physics3d::Collision& c) override {
            // The comparison adds 1 for a contact with the ragdoll layer and 0 for others, so
            // touching the ground does not count.
            n += c.collider->layer() == physics3d::layers::kRagdoll;
        }
    };
    CharacterFixture f;
    auto rig = f.Competitor();
    Puppet& p = *rig.puppet;
    // These pointers are read after two mode changes and a kill, which relies on the muscle
    // objects living through all three.
    std::vector<SelfHits*> listeners;
    for (const Muscle& m : p.muscles())
        listeners.push_back(&m.object->AddComponent<SelfHits>());
    p.SwitchToKinematicMode();
    f.Steps(5);
    p.SwitchToActiveMode();
    p.Kill();
    f.Steps(100);
    int total = 0;
    for (SelfHits* l : listeners)
        total += l->n;
    EXPECT_EQ(total, 0);
}

TEST(Puppets, RefitToANewModelKeepingTheMuscles) {
    CharacterFixture f;
    auto rig = f.Competitor();
    Puppet& p = *rig.puppet;
    SceneObject* head = p.MuscleObject(kHeadMuscle);
    ASSERT_TRUE(rig.animator->ChangeModel(1));  // the 1.2 m figure
    EXPECT_EQ(p.MuscleObject(kHeadMuscle), head);
    // The head height scales with the figure: 1.72 * 1.2 / 1.8 is about 1.147. No step has run
    // yet, so ChangeModel itself must have moved the muscle.
    EXPECT_NEAR(head->transform().position().y, 1.72f * 1.2f / 1.8f, 1e-3);
    f.Steps(25);
    for (int i = 0; i < kMuscleCount; ++i)
        EXPECT_LT(Gap(p, *rig.animator, i), 0.05f) << i;
}

TEST(Puppets, WithoutACharacterItRefusesToBuild) {
    CharacterFixture f;
    SceneObject& o = f.world.CreateObject("Lonely");
    // The capture has to exist before the component is added, or an error logged while adding it
    // would be missed.
    engine::LogCapture log(f.world.log);
    auto& p = o.AddComponent<Puppet>();
    f.Steps(1);
    EXPECT_FALSE(p.built());
    EXPECT_EQ(p.muscleCount(), 0);
    EXPECT_TRUE(p.muscles().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no character animator"));
    p.Kill();  // harmless
}

}  // namespace
}  // namespace breakroom::platform::character

namespace breakroom::platform::character {
namespace {

// Two competitors whose ragdolls are knocked about by a ball, then killed; every muscle's
// position after 600 frames.
std::vector<Vec3> RunMatch() {
    testing::CharacterFixture f;
    auto a = f.Competitor({0, 0, -3});
    auto b = f.Competitor({0, 0, 3});
    SceneObject& ball = f.world.CreateObject("Ball");
    ball.transform().SetPosition({0.1f, 1.3f, 0});
    ball.AddComponent<physics3d::SphereCollider>().radius = 0.15f;
    auto& rb = ball.AddComponent<physics3d::Rigidbody>();
    rb.SetVelocity({0, 2, -9});
    std::vector<Vec3> out;
    for (int frame = 0; frame < 600; ++frame) {
        // Puppet a is dead from frame 200 up to 399 and b is kinematic from 300 up to 399, so for
        // 100 frames both special states overlap.
        if (frame == 200)
            a.puppet->Kill();
        if (frame == 300)
            b.puppet->SwitchToKinematicMode();
        if (frame == 400) {
            a.puppet->Resurrect();
            b.puppet->SwitchToActiveMode();
            rb.SetVelocity({0, 3, 9});
        }
        f.Steps(1);
    }
    // The order is fixed so that two runs can be compared by index: 0 to 11 are a's muscles, 12 to
    // 23 are b's and 24 is the ball.
    for (auto* p : {a.puppet, b.puppet}) {
        for (const Muscle& m : p->muscles())
            out.push_back(m.object->transform().position());
    }
    out.push_back(ball.transform().position());
    return out;
}

TEST(Puppets, SixHundredFramesTwiceGiveTheSamePositions) {
    std::vector<Vec3> first = RunMatch();
    std::vector<Vec3> second = RunMatch();
    // Two puppets of 12 muscles and one ball make 25 positions.
    ASSERT_EQ(first.size(), 25u);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "body " << i;
}

}  // namespace
}  // namespace breakroom::platform::character
