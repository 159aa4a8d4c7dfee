// Nested canvas groups: opacity multiplies, non-interactable and non-blocking parents carry
// down, a group that ignores its parents starts afresh, disabled groups take no part.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UIFixture.h"

namespace breakroom::platform::ui {
namespace {

using engine::SceneObject;
using engine::Vec2;
using testing::UIFixture;

// outer > middle > inner, each with a group; the case sets them up and names the expected
// combined state at the inner object.
struct GroupCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Changes the three groups after they are attached; fields it leaves alone keep their
    // defaults.
    std::function<void(CanvasGroup& outer, CanvasGroup& middle, CanvasGroup& inner)> set;
    GroupState expected;
};

class NestedGroups : public ::testing::TestWithParam<GroupCase> {};

// Resolves the state at the innermost object, then checks that the draw list carries the same
// opacity, so the two cannot drift apart.
TEST_P(NestedGroups, CombineDownTheTree) {
    UIFixture f;
    SceneObject& outer = f.Box("outer", {}, {500, 500});
    SceneObject& middle = f.Box("middle", {}, {400, 400}, &outer);
    SceneObject& inner = f.Box("inner", {}, {300, 300}, &middle);
    auto& a = outer.AddComponent<CanvasGroup>();
    auto& b = middle.AddComponent<CanvasGroup>();
    auto& c = inner.AddComponent<CanvasGroup>();
    GetParam().set(a, b, c);
    const GroupState got = CanvasGroup::Resolve(inner);
    EXPECT_NEAR(got.alpha, GetParam().expected.alpha, 1e-6f);
    EXPECT_EQ(got.interactable, GetParam().expected.interactable);
    EXPECT_EQ(got.blocksRaycasts, GetParam().expected.blocksRaycasts);

    // Drawing reads the same opacity.
    inner.AddComponent<Image>();
    std::vector<UIDrawItem> items;
    f.ui.CollectDrawList(items);
    // Only inner has an Image, so one item is expected. It is listed even when its opacity is 0.
    // The assertion also guards the items[0] read below.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].alpha, GetParam().expected.alpha, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    CanvasGroup, NestedGroups,
    ::testing::Values(
        GroupCase{"DefaultsLetEverythingThrough", [](auto&, auto&, auto&) {}, {1, true, true}},
        GroupCase{"OpacitiesMultiply",
                  [](CanvasGroup& a, CanvasGroup& b, CanvasGroup& c) {
                      // 0.5 * 0.5 * 0.8 = 0.2.
                      a.alpha = 0.5f;
                      b.alpha = 0.5f;
                      c.alpha = 0.8f;
                  },
                  {0.2f, true, true}},
        GroupCase{"OpacityOutsideTheRangeIsHeldToIt",
                  [](CanvasGroup& a, CanvasGroup&, CanvasGroup& c) {
                      // Multiplied as they stand, these would give 3 * 1 * -1 = -3; the result has
                      // to be 0.
                      a.alpha = 3;
                      c.alpha = -1;
                  },
                  {0, true, true}},
        GroupCase{"NonInteractableParentMakesChildrenNonInteractable",
                  [](CanvasGroup& a, CanvasGroup&, CanvasGroup& c) {
                      a.interactable = false;
                      // Setting the flag on the child cannot win back what a parent has switched
                      // off.
                      c.interactable = true;
                  },
                  {1, false, true}},
        GroupCase{"NonBlockingParentStopsChildrenBlocking",
                  [](CanvasGroup&, CanvasGroup& b, CanvasGroup&) { b.blocksRaycasts = false; },
                  {1, true, false}},
        GroupCase{"IgnoringParentsStartsAfresh",
                  [](CanvasGroup& a, CanvasGroup& b, CanvasGroup&) {
                      a.alpha = 0.1f;
                      a.interactable = false;
                      // Cuts off outer, with its 0.1 opacity and its interactable flag, but keeps
                      // middle's own values: 0.5 * 1 = 0.5.
                      b.ignoreParentGroups = true;
                      b.alpha = 0.5f;
                  },
                  {0.5f, true, true}},
        GroupCase{"ADisabledGroupTakesNoPart",
                  [](CanvasGroup& a, CanvasGroup& b, CanvasGroup&) {
                      a.alpha = 0.5f;
                      b.alpha = 0;
                      b.interactable = false;
                      // If middle still counted, the opacity would be 0 and the object
                      // non-interactable; only outer's 0.5 remains.
                      b.SetEnabled(false);
                  },
                  {0.5f, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasGroup, TwoGroupsOnOneObjectBothApply) {
    UIFixture f;
    SceneObject& outer = f.Box("outer", {}, {500, 500});
    SceneObject& inner = f.Box("inner", {}, {300, 300}, &outer);
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& g1 = inner.AddComponent<CanvasGroup>();
    auto& g2 = inner.AddComponent<CanvasGroup>();
    g1.alpha = 0.5f;
    g2.interactable = false;
    // Both groups on the object multiply with the outer one: 0.5 * 0.5 * 1 = 0.25. These fractions
    // are exact in binary, so whole states can be compared.
    EXPECT_EQ(CanvasGroup::Resolve(inner), (GroupState{0.25f, false, true}));
    g2.ignoreParentGroups = true;  // the outer group no longer counts
    // The flag on one group drops the outer object's group but not its sibling on the same object,
    // so g1's 0.5 still applies.
    EXPECT_EQ(CanvasGroup::Resolve(inner), (GroupState{0.5f, false, true}));
    // Disabling g2 removes its ignore flag along with its interactable flag, so outer counts
    // again: 0.5 * 0.5 = 0.25.
    g2.SetEnabled(false);
    EXPECT_EQ(CanvasGroup::Resolve(inner), (GroupState{0.25f, true, true}));
}

TEST(CanvasGroup, GroupsOnAnInactiveBranchComeBackWhenActivated) {
    UIFixture f;
    SceneObject& outer = f.Box("outer", {}, {500, 500});
    SceneObject& inner = f.Box("inner", {}, {300, 300}, &outer);
    outer.AddComponent<CanvasGroup>().interactable = false;
    // Switching the branch off and on must leave its group taking part as before.
    outer.SetActive(false);
    outer.SetActive(true);
    EXPECT_FALSE(CanvasGroup::Resolve(inner).interactable);
    // Added after the switch, the button has to pick up the state of a group two steps older than
    // itself and on another object.
    auto& button = inner.AddComponent<Button>();
    EXPECT_FALSE(button.IsInteractable());
}

}  // namespace
}  // namespace breakroom::platform::ui
