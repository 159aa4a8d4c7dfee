/*
 * Looks up singletons through the static Instance(), which takes no world, so each test makes its
 * World first. A component singleton is the first active one of its type, a data asset singleton
 * the first resource of its type, and with none the result is null.
 */
#include "game/foundation/LazySingleton.h"

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

using namespace platform::engine;

class Manager : public LazySingleton<Manager> {};
class Table : public SingletonDataAsset<Table> {};

TEST(LazySingleton, FindsTheFirstActiveAndRefindsAfterDestruction) {
    World world{WorldDesc{.consoleLog = false}};
    EXPECT_EQ(Manager::Instance(), nullptr);

    auto& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr) << "inactive objects are not found";

    auto& first = world.CreateObject("first").AddComponent<Manager>();
    auto& second = world.CreateObject("second").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(Manager::Instance(), &first);

    // Destroy takes effect when the frame ends, so the lookup may move on to second only after
    // Step.
    world.Destroy(first.gameObject());
    EXPECT_EQ(Manager::Instance(), &first) << "still alive until the frame ends";
    world.Step(0.016f);
    EXPECT_EQ(Manager::Instance(), &second);
    world.Destroy(second.gameObject());
    world.Step(0.016f);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(LazySingleton, ANewWorldStartsClean) {
    {
        // The inner scope ends this world before the next is made, so an instance remembered from
        // it would show up below.
        World world{WorldDesc{.consoleLog = false}};
        world.CreateObject("m").AddComponent<Manager>();
        ASSERT_NE(Manager::Instance(), nullptr);
    }
    World world{WorldDesc{.consoleLog = false}};
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingletonDataAsset, LoadsTheFirstOfItsKindOrNone) {
    World world{WorldDesc{.consoleLog = false}};
    EXPECT_EQ(Table::Instance(), nullptr);
    auto& a = world.resources.Emplace<Table>("a");
    world.resources.Emplace<Table>("b");
    EXPECT_EQ(Table::Instance(), &a);
    // Removing the resource that was just returned makes the next lookup search again.
    world.resources.Remove(a);
    EXPECT_EQ(Table::Instance()->name(), "b");
}

}  // namespace
}  // namespace breakroom::game
