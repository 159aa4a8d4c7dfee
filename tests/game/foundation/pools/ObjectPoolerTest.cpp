/*
 * Tests a pool that builds named groups of scene objects in advance and lends them out. Activating
 * the pooler's object creates the copies, and from then on a copy counts as free exactly while it
 * is inactive: a request normally switches it on, and hiding it gives it back. When no copy is
 * free, the group either grows or the request returns null. The fixture counts how often templates
 * run, which shows whether copies were reused or newly built.
 */
#include "game/foundation/pools/ObjectPooler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace breakroom::game {
namespace {

using platform::engine::CodeTemplate;
using platform::engine::Component;
using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::ObjectTemplate;
using platform::engine::Quat;
using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::Vec3;
using platform::engine::World;
using platform::engine::WorldDesc;

// Gives each copy a component that the typed request can look for.
struct Coin : Component {};

// Gives each test its own world and build counter, so that a pooler or count from one test can't
// affect the next.
class ObjectPoolerTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};
    int built = 0;

    // A template of an object named `name` with a Coin; counts what it builds.
    ObjectTemplate& Template(const char* name) {
        // The world's resources own the template, so the returned reference can be used by pool
        // items throughout the test. The builder keeps only the name pointer and runs again
        // whenever a pool grows, so callers should pass string literals.
        auto& t = world.resources.Add(std::make_unique<CodeTemplate>(
            [this, name](World& w, SceneObject* parent) -> SceneObject* {
                ++built;
                auto& o = w.CreateObject(name, parent);
                o.AddComponent<Coin>();
                return &o;
            }));
        t.SetName(name);
        return t;
    }
    static PoolItem Item(const char* name, ObjectTemplate& t, int amount, bool expand) {
        return PoolItem{
            .itemName = name, .objectToPool = &t, .amountToPool = amount, .shouldExpand = expand};
    }
    // A pooler created with the items (its pools are made when it is created).
    ObjectPooler& Pooler(std::vector<PoolItem> items) {
        auto& o = world.CreateObject("Pooler");
        // The object stays inactive while the component is added and its list filled. Activated
        // earlier, the pooler would create its pools from an empty list.
        o.SetActive(false);
        auto& pooler = o.AddComponent<ObjectPooler>();
        pooler.itemsToPool = std::move(items);
        o.SetActive(true);
        return pooler;
    }
};

TEST_F(ObjectPoolerTest, CopiesAreMadeUpFrontHiddenAndFoundByName) {
    auto& coin = Template("Coin");
    auto& dust = Template("Dust");
    std::vector<std::string> initialised;
    PoolItem coins = Item("Coins", coin, 3, false);
    coins.InstanceInitCallback = [&](SceneObject& copy) {
        EXPECT_TRUE(copy.activeSelf()) << "the callback runs before the copy is hidden";
        initialised.push_back(copy.name());
    };
    auto& pooler = Pooler({coins, Item("Dust", dust, 2, false)});

    EXPECT_EQ(ObjectPooler::Instance(), &pooler);
    // 3 coins and 2 dusts, all built before the first request.
    EXPECT_EQ(built, 5);
    EXPECT_EQ(initialised.size(), 3u);
    EXPECT_EQ(pooler.GetPooledObjectQuantity("Coins"), 3);
    EXPECT_EQ(pooler.GetPooledObjectQuantity("Dust"), 2);
    EXPECT_EQ(pooler.GetPooledObjectQuantity("Nothing"), 0);
    // The index is the item's position in itemsToPool, here second; an unknown name gives -1.
    EXPECT_EQ(pooler.GetItemIndex("Dust"), 1);
    EXPECT_EQ(pooler.GetItemIndex("Nothing"), -1);
    for (const auto& ref : pooler.pooledItemsList.at("Coins")._pool)
        EXPECT_FALSE(ref->activeSelf());

    SceneObject* a = pooler.GetPooledObject("Coins");
    ASSERT_NE(a, nullptr);
    // "Coins" is the name of the pool item and "Coin" the name of the built object; requests go by
    // the former.
    EXPECT_EQ(a->name(), "Coin");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pooler.GetPooledObject("Dust")->name(), "Dust");
    EXPECT_EQ(built, 5) << "requests reuse the copies made up front";
}

TEST_F(ObjectPoolerTest, AFullItemGrowsOnlyWhenItMayExpand) {
    auto& coin = Template("Coin");
    for (bool expand : {false, true}) {
        // Two copies for three requests: the third finds both in use, so its result depends on
        // shouldExpand alone.
        auto& pooler = Pooler({Item("Coins", coin, 2, expand)});
        SceneObject* a = pooler.GetPooledObject("Coins");
        SceneObject* b = pooler.GetPooledObject("Coins");
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        SceneObject* c = pooler.GetPooledObject("Coins");
        if (expand) {
            ASSERT_NE(c, nullptr);
            EXPECT_NE(c, a);
            EXPECT_NE(c, b);
            EXPECT_TRUE(c->activeSelf());
            EXPECT_EQ(pooler.GetPooledObjectQuantity("Coins"), 3);
        } else {
            EXPECT_EQ(c, nullptr);
            EXPECT_EQ(pooler.GetPooledObjectQuantity("Coins"), 2);
        }
        // Each round needs a pooler of its own, so this one is removed first; the step lets the
        // destruction finish before the next is created.
        world.Destroy(pooler.gameObject());
        world.Step(0.1f);
    }
}

TEST_F(ObjectPoolerTest, ACopyIsFreeAgainOnceHiddenOrWhenHandedOutHidden) {
    auto& pooler = Pooler({Item("Coins", Template("Coin"), 2, false)});
    // Passing false hands the copy out without activating it. As inactive means free, the next
    // request gets the same copy again, and so does the first one that does activate it.
    SceneObject* hidden = pooler.GetPooledObject("Coins", false);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(pooler.GetPooledObject("Coins", false), hidden) << "still free";

    SceneObject* a = pooler.GetPooledObject("Coins");
    EXPECT_EQ(a, hidden);
    SceneObject* b = pooler.GetPooledObject("Coins");
    // Both copies are active and the item may not expand, so there is nothing to give.
    EXPECT_EQ(pooler.GetPooledObject("Coins"), nullptr);
    b->SetActive(false);  // the user hands it back
    // Hiding is the whole return protocol: b needs no other call to become available, and a is
    // still in use, so b must be the result.
    EXPECT_EQ(pooler.GetPooledObject("Coins"), b);

    pooler.DisablePooled("Coins");
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(ObjectPoolerTest, AnUnknownNameIsAnErrorAndGivesNoObject) {
    auto& pooler = Pooler({Item("Coins", Template("Coin"), 1, false)});
    LogCapture log(world.log);
    // Names are compared with case, so "coins" doesn't find "Coins".
    EXPECT_EQ(pooler.GetPooledObject("coins"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Item with this name: coins not found. Compare the assigned name and "
                             "the name being passed"));
    // The kind is turned into its name, LandEffect, and then fails like any unknown name. The
    // position must not be applied, because there is no copy to place.
    EXPECT_EQ(pooler.GetPooledObject(ObjectPoolItems::LandEffect, Vec3{1, 2, 3}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Item with this name: LandEffect not found"));
}

TEST_F(ObjectPoolerTest, TheOtherFormsPlaceTheCopyAndFindByKindOrComponent) {
    // The item name has to equal the name of the kind for the two ways of asking to meet. The
    // template's own name, "Speaker", plays no part.
    auto& pooler = Pooler({Item("LoopAudioSource", Template("Speaker"), 3, false)});

    SceneObject* at = pooler.GetPooledObject(ObjectPoolItems::LoopAudioSource, Vec3{1, 2, 3});
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->transform().position(), (Vec3{1, 2, 3}));

    auto& marker = world.CreateObject("marker");
    marker.transform().SetPosition({4, 5, 6});
    marker.transform().SetRotation(Quat::Euler(0, 90, 0));
    // Given a transform, the request copies both position and rotation to the pooled copy.
    SceneObject* placed = pooler.GetPooledObject("LoopAudioSource", marker.transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().position(), (Vec3{4, 5, 6}));
    // Rotations are compared by the angle between them, because rounding may change the last
    // digits of the components.
    EXPECT_NEAR(Quat::Angle(placed->transform().rotation(), marker.transform().rotation()), 0,
                1e-3f);

    Coin* coin = pooler.GetPooledObject<Coin>(ObjectPoolItems::LoopAudioSource);
    ASSERT_NE(coin, nullptr);
    // The first copy is still active, so the component must belong to a different one. This was
    // the third and last copy, which is why the next request gives null.
    EXPECT_NE(&coin->gameObject(), at);
    EXPECT_EQ(pooler.GetPooledObject<Coin>("LoopAudioSource"), nullptr) << "all three in use";
}

TEST_F(ObjectPoolerTest, ASecondItemOfTheSameNameIsReportedAndNotPooled) {
    // The capture must start before the pooler is built, since the duplicate is reported during
    // its creation.
    LogCapture log(world.log);
    auto& coin = Template("Coin");
    auto& pooler = Pooler({Item("Coins", coin, 2, false), Item("Coins", coin, 5, false),
                           Item("More", coin, 1, false)});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Coins' on 'Pooler' is listed twice"));
    // 2 from the first item and 1 from "More". The second "Coins" would have added 5, and meeting
    // it must not stop the items after it.
    EXPECT_EQ(built, 3) << "the duplicate made no copies";
    EXPECT_EQ(pooler.GetPooledObjectQuantity("Coins"), 2);
    EXPECT_EQ(pooler.GetPooledObjectQuantity("More"), 1);
}

TEST_F(ObjectPoolerTest, CopiesDestroyedElsewhereAreDroppedNotHandedOut) {
    auto& pooler = Pooler({Item("Coins", Template("Coin"), 2, false)});
    // Requested hidden, so the copy is free when it is destroyed. It would be the next one handed
    // out if the pool kept the dead entry.
    SceneObject* a = pooler.GetPooledObject("Coins", false);
    world.Destroy(*a);
    world.Step(0.1f);
    // Of two copies one is left. The next request takes it, and the one after gets null, because
    // this item may not expand.
    EXPECT_EQ(pooler.GetPooledObjectQuantity("Coins"), 1);
    SceneObject* b = pooler.GetPooledObject("Coins");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pooler.GetPooledObject("Coins"), nullptr);
}

TEST_F(ObjectPoolerTest, DisableAllPooledHidesEveryItem) {
    auto& pooler = Pooler(
        {Item("Coins", Template("Coin"), 1, false), Item("Dust", Template("Dust"), 1, false)});
    SceneObject* a = pooler.GetPooledObject("Coins");
    SceneObject* b = pooler.GetPooledObject("Dust");
    pooler.DisableAllPooled();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

// A component that registers its own pool item.
struct Spawner : Component, IPoolable {
    ObjectTemplate* tmpl = nullptr;
    std::string poolName;
    // Records the copies in the order they are passed to Init, so back() is the newest.
    std::vector<SceneObject*> initialised;
    ObjectTemplate* GetTemplate() override { return tmpl; }
    std::string name() const override { return poolName; }
    void SetName(std::string n) override { poolName = std::move(n); }
    void Init(SceneObject& copy) override { initialised.push_back(&copy); }
};

TEST_F(ObjectPoolerTest, PoolablesAddTheirOwnExpandingItems) {
    auto& coin = Template("Coin");
    auto& pooler = Pooler({Item("Coins", coin, 1, false)});
    auto& spawner = world.CreateObject("spawner").AddComponent<Spawner>();
    spawner.tmpl = &Template("Bolt");
    spawner.poolName = "Bolts";
    // This one asks for a name that the pooler's own list already uses. The existing item wins,
    // and the newcomer gets neither copies nor Init calls.
    auto& clash = world.CreateObject("clash").AddComponent<Spawner>();
    clash.tmpl = &coin;
    clash.poolName = "Coins";

    // A null entry in the middle is skipped and must not keep the ones after it from being looked
    // at.
    IPoolable* poolables[] = {&spawner, nullptr, &clash};
    pooler.AddPoolItems(poolables, 2);
    // Init runs once for each copy made up front, here 2.
    EXPECT_EQ(spawner.initialised.size(), 2u);
    EXPECT_TRUE(clash.initialised.empty()) << "an item of that name exists already";
    EXPECT_EQ(pooler.GetPooledObjectQuantity("Bolts"), 2);
    EXPECT_EQ(pooler.GetPooledObjectQuantity("Coins"), 1);
    EXPECT_EQ(pooler.GetItemIndex("Bolts"), -1) << "only the content's items have an index";

    pooler.GetPooledObject("Bolts");
    pooler.GetPooledObject("Bolts");
    SceneObject* third = pooler.GetPooledObject("Bolts");
    ASSERT_NE(third, nullptr) << "added items expand";
    // A copy added by growth goes through Init as well, so the poolable can prepare it like the
    // first ones.
    EXPECT_EQ(spawner.initialised.back(), third);

    // Once the poolable is gone, new copies are still made but not given to it.
    world.Destroy(spawner.gameObject());
    // The step completes the destruction, so that the next request really meets a poolable that no
    // longer exists.
    world.Step(0.1f);
    EXPECT_NE(pooler.GetPooledObject("Bolts"), nullptr);
    // Two made up front, a third by growth and now a fourth, since the other three were still
    // active.
    EXPECT_EQ(pooler.GetPooledObjectQuantity("Bolts"), 4);
}

}  // namespace
}  // namespace breakroom::game
