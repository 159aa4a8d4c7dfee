// The character kinds as content names them: a scene of a character, its pose actions, a
// player marker and a puppet builds them with the fields given, enumerations by name; an
// animation clip reads its bones by name and its rotations as Euler degrees.

#include "platform/character/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::character {
namespace {

using content::FileKind;
using content::testing::ContentTest;
using content::testing::On;

// The kinds are registered in the constructor, after the base has set up its world and before a
// test body loads content that names them.
class CharacterContentKinds : public ContentTest {
protected:
    CharacterContentKinds() { RegisterCharacterContentKinds(world); }
};

// Most values are chosen to be told apart from one another when read back. Door is listed after
// Walker, whose actions refer to it, so references by name must also resolve to objects that come
// later in the scene.
TEST_F(CharacterContentKinds, ASceneSetsTheFieldsOfEveryKind) {
    ASSERT_NE(LoadScene(R"({"name": "Office", "objects": [
      {"name": "Walker", "components": [
        {"kind": "CharacterAnimator", "fields": {"smartHeadTracking": false,
                                                 "updateMode": "UnscaledTime"}},
        {"kind": "Character", "fields": {"runSpeed": 6, "stoppingDistance": 0.2}},
        {"kind": "HandReachAction", "fields": {"animator": "Walker", "hand": "Left",
                                               "target": "Door", "reachTime": 0.5}},
        {"kind": "HeadTrackAction", "fields": {"target": "Door", "maxAngle": 45}},
        {"kind": "PlayerHook"}]},
      {"name": "Door"},
      {"name": "Dummy", "components": [
        {"kind": "Puppet", "fields": {"totalMass": 80, "pinWeight": 0.9,
                                      "initialMode": "Kinematic"}}]}
    ]})"),
              nullptr)
        << Errors();

    auto& animator = On<CharacterAnimator>(world, "Walker");
    EXPECT_FALSE(animator.smartHeadTracking);
    EXPECT_EQ(animator.updateMode, AnimatorUpdateMode::UnscaledTime);
    auto& walker = On<Character>(world, "Walker");
    EXPECT_EQ(walker.runSpeed, 6);
    // Compared exactly: the number read from the text must end up as the same float that the
    // literal gives.
    EXPECT_EQ(walker.stoppingDistance, 0.2f);
    auto& reach = On<HandReachAction>(world, "Walker");
    // The field names an object, but the reference has to end at the CharacterAnimator on that
    // object.
    EXPECT_EQ(reach.animator.Get(), &animator);
    EXPECT_EQ(reach.hand, Hand::Left);
    EXPECT_EQ(reach.target.Get(), world.FindObject("Door"));
    EXPECT_EQ(reach.reachTime, 0.5f);
    auto& head = On<HeadTrackAction>(world, "Walker");
    EXPECT_EQ(head.target.Get(), world.FindObject("Door"));
    EXPECT_EQ(head.maxAngle, 45);
    // Walker carries the only PlayerHook in the scene, so the search has a single possible answer.
    EXPECT_EQ(PlayerHook::Find(world), &On<PlayerHook>(world, "Walker"));
    auto& puppet = On<Puppet>(world, "Dummy");
    EXPECT_EQ(puppet.totalMass, 80);
    EXPECT_EQ(puppet.pinWeight, 0.9f);
    EXPECT_EQ(puppet.initialMode, PuppetMode::Kinematic);
}

// The message must tell an author where the fault is, as a path through the document, and which
// names would be accepted. Streaming the errors shows the full text when a search fails.
TEST_F(CharacterContentKinds, AnUnknownHandIsRefusedWithTheNames) {
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [{"name": "Walker",
        "components": [{"kind": "HandReachAction", "fields": {"hand": "Middle"}}]}]})"));
    EXPECT_NE(Errors().find("/objects/0/components/0/fields/hand"), std::string::npos) << Errors();
    EXPECT_NE(Errors().find("\"Left\""), std::string::npos) << Errors();
}

// The clip has one track with keys at 0 and 0.5 s, so both a sample between keys and a bone
// without a track can be tried.
TEST_F(CharacterContentKinds, AClipReadsItsTracksAndSamplesBetweenKeys) {
    ASSERT_TRUE(Add(FileKind::DataAsset, "assets/clips/Wave.json", R"({"kind": "AnimationClip",
        "name": "Wave", "fields": {"length": 1, "loop": true, "tracks": [
          {"bone": "RightUpperArm", "keys": [{"time": 0, "rotation": [0, 0, 0]},
                                             {"time": 0.5, "rotation": [0, 0, 90]}]}]}})"))
        << Errors();
    // The clip is added to the library first and must be installed before the world's resources
    // can load it by name.
    library.Install();
    auto* clip = world.resources.Load<AnimationClip>("Wave");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->loop);
    Quat q;
    // 0.25 s is half way between the keys at 0 and 0.5 s, so the turn about Z is half of 90
    // degrees. The rotation comes back through the last argument, and the return value tells
    // whether the bone has a track at all.
    ASSERT_TRUE(clip->Sample(HumanBone::RightUpperArm, 0.25f, q));
    EXPECT_NEAR(Quat::Angle(q, Quat::Euler(0, 0, 45)), 0, 0.01f);
    EXPECT_FALSE(clip->Sample(HumanBone::Head, 0.25f, q));
}

// Two separate refusals. The first points at the bone field and offers known names; LeftElbow is
// not one of them.
TEST_F(CharacterContentKinds, AClipWithAnUnknownBoneOrKeysOutOfOrderIsRefusedWhere) {
    EXPECT_FALSE(Add(FileKind::DataAsset, "assets/clips/Bad.json", R"({"kind": "AnimationClip",
        "name": "Bad", "fields": {"tracks": [{"bone": "LeftElbow", "keys": []}]}})"));
    EXPECT_NE(Errors().find("/fields/tracks/0/bone"), std::string::npos) << Errors();
    EXPECT_NE(Errors().find("\"LeftLowerArm\""), std::string::npos) << Errors();

    // The second key's time of 0.2 comes after 0.5. Keys are refused and not sorted, and the path
    // names the track because the fault lies in the order of its keys.
    EXPECT_FALSE(Add(FileKind::DataAsset, "assets/clips/Late.json", R"({"kind": "AnimationClip",
        "name": "Late", "fields": {"tracks": [{"bone": "Head", "keys": [
          {"time": 0.5, "rotation": [10, 0, 0]}, {"time": 0.2, "rotation": [0, 0, 0]}]}]}})"));
    EXPECT_NE(Errors().find("/fields/tracks/0"), std::string::npos) << Errors();
    EXPECT_NE(Errors().find("out of time order"), std::string::npos) << Errors();
}

}  // namespace
}  // namespace breakroom::platform::character
