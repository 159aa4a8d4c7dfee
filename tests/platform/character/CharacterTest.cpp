/*
 * Checks figures, animation, pose actions, the player hook and walking on characters built by the
 * fixture. Animator tests advance time by calling Evaluate with seconds, while action and walking
 * tests step the whole world at 0.02 s. Most expectations are angles or positions of single bones,
 * compared with the rest pose or with a target. Each test owns its world, so clips and characters
 * never meet those of another test.
 */
#include <gtest/gtest.h>

#include "platform/character/HandReachAction.h"
#include "platform/character/HeadTrackAction.h"
#include "platform/character/PlayerHook.h"
#include "tests/platform/character/CharacterFixture.h"

namespace breakroom::platform::character {
namespace {

using engine::SceneObject;
using testing::CharacterFixture;

void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(Figures, HaveEveryNamedBoneInTheDocumentedHierarchy) {
    CharacterFixture f;
    auto rig = f.Competitor({}, false);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBone>(i);
        engine::Transform* t = rig.animator->GetBone(bone);
        ASSERT_NE(t, nullptr) << BoneName(bone);
        EXPECT_EQ(t->gameObject().name(), BoneName(bone));
        EXPECT_NE(t->gameObject().GetComponent<FigurePart>(), nullptr);
        // Hips is the top of the named hierarchy, so it has no named parent to compare with.
        if (bone != HumanBone::Hips) {
            EXPECT_EQ(t->parent(), rig.animator->GetBone(ParentBone(bone))) << BoneName(bone);
        }
    }
    EXPECT_EQ(rig.animator->FindBone("Head"), rig.animator->GetBone(HumanBone::Head));
    EXPECT_EQ(rig.animator->FindBone("Tail"), nullptr);
    // The head sits near the top of a 1.8 m figure; the feet on the ground.
    EXPECT_NEAR(rig.animator->GetBone(HumanBone::Head)->position().y, 1.62f, 1e-4);
    EXPECT_NEAR(rig.animator->GetBone(HumanBone::LeftFoot)->position().y, 0.06f, 1e-4);
    EXPECT_LT(rig.animator->GetBone(HumanBone::LeftHand)->position().x, 0) << "left is -X";
    HumanBone b;
    EXPECT_TRUE(BoneFromName("RightLowerLeg", b));
    EXPECT_EQ(b, HumanBone::RightLowerLeg);
    // Names must match in case as well.
    EXPECT_FALSE(BoneFromName("rightlowerleg", b));
}

TEST(Animator, ChangesModelAndKeepsAttachmentsOnTheirBones) {
    CharacterFixture f;
    auto rig = f.Competitor({}, false);
    SceneObject& tag = f.world.CreateObject("Tag");
    SceneObject& badge = f.world.CreateObject("Badge");
    // The head bone is at 1.62, so the offset of 0.35 puts the tag at 1.97.
    ASSERT_TRUE(rig.animator->AttachToBone(tag, HumanBone::Head, {0, 0.35f, 0}));
    ASSERT_TRUE(rig.animator->AttachToBone(badge, HumanBone::Chest, {0, 1, 0}, Quat::Identity(),
                                           AttachSpace::World));
    SceneObject* oldModel = rig.animator->model();
    // The Ref turns false once the object is destroyed, while the raw pointer would tell nothing.
    // The old model is only switched off by the change and lives until the frame ends, so it can
    // still be read before the next step.
    engine::Ref<SceneObject> oldRef(oldModel);
    EXPECT_EQ(tag.parent(), &rig.animator->GetBone(HumanBone::Head)->gameObject());
    ExpectNear(tag.transform().position(), {0, 1.97f, 0}, 1e-4f);

    int changes = 0;
    rig.animator->modelChanged.Add([&](CharacterAnimator&) { ++changes; });
    ASSERT_TRUE(rig.animator->ChangeModel(1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rig.animator->modelIndex, 1);
    EXPECT_EQ(rig.animator->modelTemplate(), &f.small);
    EXPECT_NE(rig.animator->model(), oldModel);
    EXPECT_FALSE(oldModel->activeSelf());
    EXPECT_EQ(tag.parent(), &rig.animator->GetBone(HumanBone::Head)->gameObject());
    // The local offset is kept, not the world position. The small figure's head is at 1.62 * 1.2 /
    // 1.8 = 1.08, so the tag comes down to 1.43.
    EXPECT_EQ(tag.transform().localPosition(), (Vec3{0, 0.35f, 0}));
    // The small figure's head is lower: the tag came down with it.
    EXPECT_NEAR(tag.transform().position().y, 1.62f * 1.2f / 1.8f + 0.35f, 1e-4);
    ExpectNear(badge.transform().position(),
               rig.animator->GetBone(HumanBone::Chest)->position() + Vec3{0, 1, 0}, 1e-4f);

    // The tag must have left the old model before this point, or it would be destroyed along with
    // it.
    f.Steps(1);
    EXPECT_FALSE(oldRef) << "the old model is gone at frame end";
    EXPECT_TRUE(tag.IsAlive());

    EXPECT_TRUE(rig.animator->DetachFromBone(tag));
    EXPECT_EQ(tag.parent(), nullptr);
    EXPECT_FALSE(rig.animator->DetachFromBone(tag));
}

TEST(Animator, RefusesUnknownModelsWithAnError) {
    CharacterFixture f;
    auto rig = f.Competitor({}, false);
    engine::LogCapture log(f.world.log);
    SceneObject* before = rig.animator->model();
    // The fixture lists two models, so 2 is the first index past the end and -1 lies before the
    // start. A refused change leaves the current model in place.
    EXPECT_FALSE(rig.animator->ChangeModel(2));
    EXPECT_FALSE(rig.animator->ChangeModel(-1));
    EXPECT_EQ(rig.animator->model(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no model 2"));
    // A template that builds nothing must be noticed before the old model is given up, or the
    // character would be left without one.
    engine::CodeTemplate broken(
        [](engine::World&, SceneObject*) -> SceneObject* { return nullptr; });
    broken.SetName("Broken");
    EXPECT_FALSE(rig.animator->ChangeModel(broken));
    EXPECT_EQ(rig.animator->model(), before);
}

// A clip that swings the right upper arm forward-up by 90 degrees about X over one second.
AnimationClip& RaiseArm(CharacterFixture& f, bool loop = false) {
    // The world's resources own the clip, so the reference stays good as long as the fixture does.
    auto& clip = f.world.resources.Emplace<AnimationClip>("RaiseArm");
    clip.length = 1;
    clip.loop = loop;
    clip.AddKey(HumanBone::RightUpperArm, 0, Quat::Identity());
    clip.AddKey(HumanBone::RightUpperArm, 1, Quat::AngleAxis(-90, Vec3::Right()));
    return clip;
}

// Measures local rotation against the rest pose, so turning the body or the parent bones does not
// change the result.
float ArmAngle(const CharacterFixture::Rig& rig) {
    return Quat::Angle(rig.animator->RestRotation(HumanBone::RightUpperArm),
                       rig.animator->GetBone(HumanBone::RightUpperArm)->localRotation());
}

TEST(Animator, StatesPoseBonesAndCrossfade) {
    CharacterFixture f;
    auto rig = f.Competitor({}, false);
    AnimationClip& clip = RaiseArm(f);
    // Layer 0 at speed 1 with no fade, so the clip's pose applies in full from the start and half
    // a second gives half of 90 degrees.
    rig.animator->SetState(&clip, 0, 1, 0);
    rig.animator->Evaluate(0.5f);
    EXPECT_NEAR(ArmAngle(rig), 45, 0.1f);
    // The clip's time is now 1.5 s, past its length of 1 s.
    rig.animator->Evaluate(1);
    EXPECT_NEAR(ArmAngle(rig), 90, 0.1f) << "a clip that does not loop holds its end";
    EXPECT_EQ(rig.animator->StateClip(0), &clip);

    // The layer fades out over one second from the held 90 degrees, which gives 45 at half time.
    // The state's clip is cleared when the fade is over.
    rig.animator->ResetState(0, 1);
    rig.animator->Evaluate(0.5f);
    EXPECT_NEAR(ArmAngle(rig), 45, 0.5f) << "half way back to rest";
    rig.animator->Evaluate(0.5f);
    EXPECT_NEAR(ArmAngle(rig), 0, 0.1f);
    EXPECT_EQ(rig.animator->StateClip(0), nullptr);

    // A masked layer leaves other bones alone.
    rig.animator->SetState(&clip, 1, 1, 0, 1, MaskOf(HumanBone::LeftUpperArm));
    // The clip only moves the right arm and the mask only lets the left one through, so nothing
    // may move.
    rig.animator->Evaluate(1);
    EXPECT_NEAR(ArmAngle(rig), 0, 0.1f);
    engine::LogCapture log(f.world.log);
    rig.animator->SetState(&clip, 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "layer 7"));
}

TEST(Animator, GesturesPlayOnceOverTheStates) {
    CharacterFixture f;
    auto rig = f.Competitor({}, false);
    AnimationClip& clip = RaiseArm(f);
    // Speed 2 with no fade in or out. After 0.25 s the clip is at 0.5, and after 0.55 s at 1.1,
    // past its end. No state is set below it, so the arm goes back to rest.
    rig.animator->CrossFadeGesture(clip, 2, 0, 0);
    EXPECT_TRUE(rig.animator->IsGesturePlaying());
    rig.animator->Evaluate(0.25f);
    EXPECT_NEAR(ArmAngle(rig), 45, 0.1f) << "at speed 2, half way after a quarter second";
    rig.animator->Evaluate(0.3f);
    EXPECT_FALSE(rig.animator->IsGesturePlaying()) << "ends after its length over its speed";
    EXPECT_NEAR(ArmAngle(rig), 0, 0.1f);

    rig.animator->CrossFadeGesture(clip, 1, 0, 0);
    rig.animator->Evaluate(0.5f);
    // Stopping with a fade of 0 ends the gesture at once, here in the middle of the clip.
    rig.animator->StopGesture(0);
    EXPECT_FALSE(rig.animator->IsGesturePlaying());
}

TEST(Actions, HandReachRunsOnceTowardsItsTarget) {
    CharacterFixture f;
    auto rig = f.Competitor({}, false);
    SceneObject& target = f.world.CreateObject("Target");
    // The target is farther away than the arm is long, so the test compares directions from the
    // shoulder and not the hand's position.
    target.transform().SetPosition({0.2f, 1.4f, 2});
    auto& reach = rig.characterObject->AddComponent<HandReachAction>();
    reach.hand = Hand::Right;
    reach.reachTime = 0.1f;
    reach.holdTime = 0.1f;
    reach.releaseTime = 0.1f;
    reach.SetTarget(&target);
    reach.Run();
    // Reaching ends at 0.1 s and holding at 0.2 s, so 0.14 s falls where the weight is full. Ten
    // more steps make 0.34 s, past the whole run of 0.3 s.
    f.Steps(7);  // 0.14 s: holding
    EXPECT_TRUE(reach.isRunning());
    EXPECT_FLOAT_EQ(reach.weight(), 1);
    engine::Transform* shoulder = rig.animator->GetBone(HumanBone::RightUpperArm);
    engine::Transform* hand = rig.animator->GetBone(HumanBone::RightHand);
    Vec3 toHand = (hand->position() - shoulder->position()).Normalized();
    Vec3 toTarget = (target.transform().position() - shoulder->position()).Normalized();
    EXPECT_GT(Vec3::Dot(toHand, toTarget), 0.999f);
    f.Steps(10);
    EXPECT_FALSE(reach.isRunning());
    EXPECT_EQ(reach.runCount(), 1);
    EXPECT_LT(hand->position().y, 1) << "the arm hangs down again";
}

TEST(Actions, HeadTrackTurnsTheHeadWithinItsLimit) {
    CharacterFixture f;
    auto rig = f.Competitor({}, false);
    SceneObject& target = f.world.CreateObject("Target");
    // The target is at the height of the head, so only a turn to the side is needed and the angle
    // is simply 45 degrees.
    target.transform().SetPosition({3, 1.62f, 3});  // 45 degrees to the right
    auto& track = rig.characterObject->AddComponent<HeadTrackAction>();
    track.SetTarget(&target);
    f.Steps(1);
    engine::Transform* head = rig.animator->GetBone(HumanBone::Head);
    ExpectNear(head->forward(), Vec3{1, 0, 1}.Normalized(), 1e-3f, "looks at the target");

    // The target stays at 45 degrees. Beyond the limit the head turns as far as it may and does
    // not give up tracking.
    track.maxAngle = 30;
    f.Steps(1);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), head->rotation()), 30, 0.1f);

    // The animator's switch overrules the action, which is still attached and still has its
    // target.
    rig.animator->smartHeadTracking = false;
    f.Steps(1);
    ExpectNear(head->forward(), Vec3::Forward(), 1e-4f, "tracking off");
}

TEST(PlayerHooks, FindThePlayersTransform) {
    CharacterFixture f;
    EXPECT_EQ(PlayerHook::PlayerTransform(f.world), nullptr);
    auto rig = f.Competitor({1, 0, 0}, false);
    rig.characterObject->AddComponent<PlayerHook>();
    EXPECT_EQ(PlayerHook::PlayerTransform(f.world), &rig.characterObject->transform());
}

TEST(Locomotion, WalksOnlyWhileTheControllerIsOn) {
    CharacterFixture f;
    auto rig = f.Competitor({}, false);
    rig.character->MoveTo({2, 0, 0});
    // Two seconds to cover 2 m. The tolerance leaves room for stopping slightly short of the
    // point.
    f.Steps(100);
    ExpectNear(rig.characterObject->transform().position(), {2, 0, 0}, 0.06f, "arrived");
    EXPECT_FALSE(rig.character->isMoving());
    EXPECT_NEAR(rig.characterObject->transform().forward().x, 1, 1e-3) << "faces its way";

    rig.character->SetControllerEnabled(false);
    EXPECT_FALSE(rig.character->IsControllerEnabled());
    // The order given while the controller is off is kept: nothing moves for a second, and after
    // switching it on the character walks to -2 without a second MoveTo.
    rig.character->MoveTo({-2, 0, 0});
    f.Steps(50);
    EXPECT_NEAR(rig.characterObject->transform().position().x, 2, 0.06f) << "stays while off";
    rig.character->SetControllerEnabled(true);
    f.Steps(100);
    EXPECT_NEAR(rig.characterObject->transform().position().x, -2, 0.06f);
}

}  // namespace
}  // namespace breakroom::platform::character
