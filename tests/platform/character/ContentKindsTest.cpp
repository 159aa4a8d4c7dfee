// The character kinds as content names them: a scene of a character, its pose actions, a
// player marker and a puppet builds them with the fields given, enumerations by name.

#include "platform/character/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::character {
namespace {

using content::testing::ContentTest;
using content::testing::On;

class CharacterContentKinds : public ContentTest {
protected:
    CharacterContentKinds() { RegisterCharacterContentKinds(world); }
};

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
    EXPECT_EQ(walker.stoppingDistance, 0.2f);
    auto& reach = On<HandReachAction>(world, "Walker");
    EXPECT_EQ(reach.animator.Get(), &animator);
    EXPECT_EQ(reach.hand, Hand::Left);
    EXPECT_EQ(reach.target.Get(), world.FindObject("Door"));
    EXPECT_EQ(reach.reachTime, 0.5f);
    auto& head = On<HeadTrackAction>(world, "Walker");
    EXPECT_EQ(head.target.Get(), world.FindObject("Door"));
    EXPECT_EQ(head.maxAngle, 45);
    EXPECT_EQ(PlayerHook::Find(world), &On<PlayerHook>(world, "Walker"));
    auto& puppet = On<Puppet>(world, "Dummy");
    EXPECT_EQ(puppet.totalMass, 80);
    EXPECT_EQ(puppet.pinWeight, 0.9f);
    EXPECT_EQ(puppet.initialMode, PuppetMode::Kinematic);
}

TEST_F(CharacterContentKinds, AnUnknownHandIsRefusedWithTheNames) {
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [{"name": "Walker",
        "components": [{"kind": "HandReachAction", "fields": {"hand": "Middle"}}]}]})"));
    EXPECT_NE(Errors().find("/objects/0/components/0/fields/hand"), std::string::npos) << Errors();
    EXPECT_NE(Errors().find("\"Left\""), std::string::npos) << Errors();
}

}  // namespace
}  // namespace breakroom::platform::character
