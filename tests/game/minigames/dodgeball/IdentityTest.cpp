// Name tags: the identities drawn, the tags made for the player and the enemy, and the
// scripting action.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "game/minigames/dodgeball/ActionSetIdentity.h"
#include "game/minigames/dodgeball/CharacterIdentity.h"
#include "game/minigames/dodgeball/PlayerIdentities.h"
#include "platform/character/HumanBone.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/vscript/ActionList.h"
#include "platform/vscript/ScriptError.h"
#include "tests/game/minigames/dodgeball/DodgeballFixture.h"

namespace breakroom::game::testing {
namespace {

using engine::CodeTemplate;
using engine::LogCapture;
using engine::LogLevel;
using platform::ui::Text;

// The tag: a horizontal layout with "Name" (a text label reading "template"),
// "Border/Mask/Flag" and "Arrow", all active as the template has them.
std::unique_ptr<CodeTemplate> TagTemplate() {
    // The lambda builds a fresh tree and returns its root. The root's name is what TagOf looks
    // for, and the child names form the paths that Active and Label follow.
    return std::make_unique<CodeTemplate>([](engine::World& w, SceneObject* parent) {
        SceneObject& root = w.CreateUIObject("Tag", parent);
        auto& row = root.AddComponent<platform::ui::HorizontalLayoutGroup>();
        row.childForceExpandWidth = false;
        SceneObject& name = w.CreateUIObject("Name", &root);
        // With no size of its own at the start, a width above zero later shows that a layout pass
        // has run over the row.
        name.rectTransform()->SetSizeDelta({0, 0});
        // The text serves as a marker: a label that still reads "template" was never written to.
        name.AddComponent<Text>().text = "template";
        SceneObject& border = w.CreateUIObject("Border", &root);
        SceneObject& mask = w.CreateUIObject("Mask", &border);
        w.CreateUIObject("Flag", &mask);
        w.CreateUIObject("Arrow", &root);
        return &root;
    });
}

// The asset goes into the world's resources because the static calls on PlayerIdentities take no
// asset and have to find it there. Tests that need a world without one use the plain fixture
// instead.
class IdentityTest : public ::testing::Test, protected DodgeballFixture {
protected:
    PlayerIdentities& names = world.resources.Emplace<PlayerIdentities>("Names");

    IdentityTest() {
        // The resources own the template and the asset only points to it. Template and names are
        // set in the constructor, before a test makes its first character, so every draw comes
        // from these three names.
        names.hudTemplate = &world.resources.Add(TagTemplate());
        names.identities = {{"Ada"}, {"Bea"}, {"Cyd"}};
    }

    // Searches direct children only. A tag hung on a bone is deeper in the tree, so the head bone
    // test reaches it through the bone instead.
    static SceneObject* TagOf(SceneObject& character) {
        for (SceneObject* c : character.children()) {
            if (c->name() == "Tag")
                return c;
        }
        return nullptr;
    }
    // Reads the object's own flag, so a hidden parent does not matter. A path that leads nowhere
    // gives false, the same as an object that is switched off.
    static bool Active(SceneObject& tag, std::string_view path) {
        SceneObject* o = tag.Find(path);
        return o && o->activeSelf();
    }
    // Needs a tag that has a "Name" child with a Text on it; neither lookup is checked.
    static std::string Label(SceneObject& tag) {
        return tag.Find("Name")->GetComponent<Text>()->text;
    }
    // Counts the components rather than fetching one, since a single lookup would not reveal a
    // duplicate.
    static int IdentityCount(SceneObject& character) {
        return static_cast<int>(character.GetComponents<CharacterIdentity>().size());
    }
};

// MakeEnemy alone sets off the request for a tag. The listener is added after it but before a
// frame has run, early enough because the identity is configured only once frames pass.
TEST_F(IdentityTest, EnemyTagShowsItsDrawnNameAndFlagAfterThreeFrames) {
    EnemySide enemy = MakeEnemy();
    std::vector<std::string> configured;
    enemy.competitor->onEnemyIdConfigured.Add([&](std::string n) { configured.push_back(n); });
    Frames(2);
    EXPECT_EQ(TagOf(*enemy.characterObject), nullptr) << "not before the third end of frame";
    Frames(1);
    SceneObject* tag = TagOf(*enemy.characterObject);
    ASSERT_NE(tag, nullptr);
    CharacterIdentity* identity = enemy.competitor->GetCharacterIdentity();
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(&identity->gameObject(), enemy.characterObject);
    const std::string drawn = identity->Identity().playerName;
    EXPECT_TRUE(drawn == "Ada" || drawn == "Bea" || drawn == "Cyd") << drawn;
    // Comparing the whole list checks two things at once: the event came exactly once, and it
    // carried the same name that the component holds.
    EXPECT_EQ(configured, (std::vector<std::string>{drawn}));
    EXPECT_EQ(Label(*tag), drawn);
    EXPECT_FALSE(Active(*tag, "Arrow"));
    EXPECT_TRUE(Active(*tag, "Border/Mask/Flag"));
    // The enemy's tag takes this offset alone, while the player's adds playerWithArrowOffset to
    // it.
    EXPECT_EQ(tag->transform().localPosition(), names.hudOffsetOnCharacter);
    EXPECT_GT(tag->Find("Name")->rectTransform()->rect().width, 0.0f) << "the layout was rebuilt";
}

// The player's tag is there after one frame, where the enemy's takes three. Its name is the fixed
// "you" rather than one of the three in the list.
TEST_F(IdentityTest, PlayerTagShowsTheArrowAndNoFlagAndIsMadeOnce) {
    PlayerSide player = MakePlayer();
    Frames(1);
    SceneObject* tag = TagOf(*player.characterObject);
    ASSERT_NE(tag, nullptr);
    auto* identity = player.characterObject->GetComponent<CharacterIdentity>();
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(identity->Identity().playerName, "you");
    EXPECT_TRUE(Active(*tag, "Arrow"));
    EXPECT_FALSE(Active(*tag, "Border/Mask/Flag"));
    EXPECT_EQ(Label(*tag), "template") << "the name is left as the template has it";
    EXPECT_EQ(tag->transform().localPosition(),
              names.hudOffsetOnCharacter + names.playerWithArrowOffset);

    // Asks again once the tag exists. Three frames follow because an enemy's tag takes that long,
    // so a second tag made with the same delay would have appeared by the time of the count.
    player.competitor->SetSelfIdentity(1);
    Frames(3);
    EXPECT_EQ(IdentityCount(*player.characterObject), 1) << "once only";
    EXPECT_EQ(player.characterObject->childCount(), 3) << "model, renderer, one tag";
}

// The second request comes after frame 1, while the first is not due until frame 3. Had it started
// a wait of three frames of its own, that would end at frame 4, which is the last frame run here.
TEST_F(IdentityTest, ASecondRequestWhileTheFirstIsPendingMakesNoSecondTag) {
    EnemySide enemy = MakeEnemy();
    Frames(1);
    enemy.competitor->SetSelfIdentity(1);
    Frames(3);
    EXPECT_EQ(IdentityCount(*enemy.characterObject), 1);
}

TEST_F(IdentityTest, SetIdentityAttachesTheTagToTheHeadBone) {
    struct Case {
        bool isPlayer;
        bool arrow, name, flag;
    };
    for (const Case c : {Case{true, true, false, false}, Case{false, false, true, true}}) {
        // Each case gets a new character, so its head bone starts without children and a count of
        // one means exactly one tag.
        SceneObject& who = world.CreateObject("Someone");
        auto& animator = who.AddComponent<platform::character::CharacterAnimator>();
        animator.models = {&figure};
        // No frame runs in this test, so the model that supplies the head bone is asked for
        // directly.
        animator.EnsureModel();
        CharacterIdentity* identity = PlayerIdentities::SetIdentity(who, c.isPlayer, true);
        ASSERT_NE(identity, nullptr);
        EXPECT_NE(identity->Identity().playerName, "you") << "drawn for the player too";
        engine::Transform* head = animator.GetBone(platform::character::HumanBone::Head);
        ASSERT_EQ(head->childCount(), 1);
        SceneObject& tag = head->GetChild(0)->gameObject();
        EXPECT_EQ(tag.name(), "Tag");
        // On the bone the plain hudOffset applies, not the hudOffsetOnCharacter used for tags that
        // hang on the character object.
        EXPECT_EQ(tag.transform().localPosition(), names.hudOffset);
        EXPECT_EQ(Active(tag, "Arrow"), c.arrow);
        EXPECT_EQ(Active(tag, "Name"), c.name);
        EXPECT_EQ(Active(tag, "Border/Mask/Flag"), c.flag);
        // The player's label is switched off in this mode, so its text is compared for the other
        // case only.
        if (!c.isPlayer) {
            EXPECT_EQ(Label(tag), identity->Identity().playerName);
        }
    }
}

// With no target set the action falls back to the invoker; with one set, the target wins even
// though an invoker is passed. With neither there is nobody to name, and the action throws.
TEST_F(IdentityTest, ActionSetIdentityNamesItsTargetOrTheInvokerAndGoesOn) {
    SceneObject& invoker = world.CreateObject("Invoker");
    invoker.AddComponent<platform::character::CharacterAnimator>().models = {&figure};
    ActionSetIdentity action;
    action.isPlayer = false;
    platform::vscript::ActionList list;
    EXPECT_TRUE(action.InstantExecute(&invoker, list, 0));
    EXPECT_EQ(IdentityCount(invoker), 1);

    SceneObject& other = world.CreateObject("Other");
    other.AddComponent<platform::character::CharacterAnimator>().models = {&figure};
    action.target = &other;
    EXPECT_TRUE(action.InstantExecute(&invoker, list, 0));
    EXPECT_EQ(IdentityCount(other), 1);

    ActionSetIdentity nobody;
    EXPECT_THROW(nobody.InstantExecute(nullptr, list, 0), platform::vscript::ScriptError);
}

// Each name is expected about 100 times in 300 draws, with a standard deviation near 8. The bound
// of 60 lies almost five deviations lower, so an even draw practically never fails it.
TEST_F(IdentityTest, RandomIdentitiesRepeatAndCoverTheList) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i)
        ++seen[PlayerIdentities::GetRandomIdentity().playerName];
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [name, count] : seen)
        EXPECT_GT(count, 60) << name;
}

TEST_F(IdentityTest, GeneratedIdentitiesAreEveryPieceShuffled) {
    // Emptied first so that the constructor's three names cannot mix with the pieces, whether
    // generating replaces the list or adds to it.
    names.identities.clear();
    names.playerNames = "Ann;Bo;;Cal;Dee;Eve;Fay;Gus";
    names.GenerateRandomIdentities();
    std::vector<std::string> got;
    for (auto& i : names.identities)
        got.push_back(i.playerName);
    // Splitting at each semicolon gives eight pieces, the doubled one producing the empty name.
    // Eight distinct pieces have 40320 orders, of which just one would look unshuffled. Sorting
    // both lists afterwards compares their contents without regard to order.
    std::vector<std::string> pieces{"Ann", "Bo", "", "Cal", "Dee", "Eve", "Fay", "Gus"};
    EXPECT_NE(got, pieces) << "shuffled";
    std::sort(got.begin(), got.end());
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(got, pieces) << "every piece, the empty one too";
}

// A plain TEST with its own fixture, because IdentityTest would put the asset into the world. The
// character still gets a component, so callers have an identity to read, but its name is empty and
// no child is added.
TEST(Identities, WithoutAnAssetCharactersGetAnEmptyIdentityAndNoTag) {
    DodgeballFixture f;
    LogCapture log(f.world.log);
    SceneObject& who = f.world.CreateObject("Someone");
    CharacterIdentity* identity = PlayerIdentities::SetIdentityOnCharacter(who);
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(identity->Identity().playerName, "");
    EXPECT_EQ(who.childCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No PlayerIdentities asset"));
}

}  // namespace
}  // namespace breakroom::game::testing
