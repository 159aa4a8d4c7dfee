/*
 * Exercises a generic pool through a pool of plain ints, then the particle pool whose members live
 * on scene objects. Both fixtures put a factory and a pool into a World's resources and connect
 * them in SetUp, so a test starts with an empty pool. Idle members wait on the stack Available:
 * Request pops from it or falls back on the factory, Return pushes, and Prewarm fills it once
 * until OnUnload empties it. The particle tests also follow the root object that the members hang
 * under.
 */
#include "game/foundation/pools/PoolSO.h"

#include <gtest/gtest.h>

#include "game/foundation/pools/ParticlePoolSO.h"

namespace breakroom::game {
namespace {

using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::Ref;
using platform::engine::World;
using platform::engine::WorldDesc;
using platform::particles::ParticleSystem;

// Members come out numbered 1, 2, 3 and so on, so a value tells which Create call made it.
struct Counter : FactorySO<int> {
    int made = 0;
    int Create() override { return ++made; }
};

struct NumberPool : PoolSO<int> {
    Ref<Counter> factory;
    FactorySO<int>* Factory() const override { return factory.Get(); }
    // The cast gives null for a factory of another type, and that null replaces the previous
    // factory.
    void SetFactory(FactorySO<int>* f) override {
        factory = Ref<Counter>(dynamic_cast<Counter*>(f));
    }
};

class PoolSOTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};
    Counter& counter = world.resources.Emplace<Counter>("counter");
    NumberPool& pool = world.resources.Emplace<NumberPool>("Numbers");
    void SetUp() override { pool.SetFactory(&counter); }
};

TEST_F(PoolSOTest, RequestsTakeFromTheStackOrMakeNew) {
    EXPECT_EQ(pool.Request(), 1) << "an empty pool makes a member through its factory";
    // 7, 8 and 9 are values the factory does not reach here, so a reused member cannot be mistaken
    // for a new one.
    pool.Return(7);
    pool.Return(std::vector<int>{8, 9});
    EXPECT_EQ(pool.Request(), 9) << "last returned, first out";
    // With 9 gone the stack holds 7 below 8, and a batch comes out in pop order.
    EXPECT_EQ(pool.Request(2), (std::vector<int>{8, 7}));
    // The stack is empty again, so this is the second Create call; returned members never counted
    // in made.
    EXPECT_EQ(pool.Request(), 2);
    EXPECT_EQ(counter.made, 2);
    EXPECT_TRUE(pool.Request(0).empty());
}

TEST_F(PoolSOTest, PrewarmsOncePerLoad) {
    LogCapture log(world.log);
    pool.Prewarm(3);
    EXPECT_TRUE(pool.HasBeenPrewarmed);
    EXPECT_EQ(pool.Available.size(), 3u);
    pool.Prewarm(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Pool Numbers has already been prewarmed."));
    EXPECT_EQ(pool.Available.size(), 3u);

    pool.OnUnload();
    EXPECT_TRUE(pool.Available.empty());
    EXPECT_FALSE(pool.HasBeenPrewarmed);
    pool.Prewarm(1);
    EXPECT_EQ(pool.Available.size(), 1u);
    // Three from the first load and one after the unload; the refused Prewarm made none.
    EXPECT_EQ(counter.made, 4);
}

TEST_F(PoolSOTest, APoolWithoutAFactoryGivesEmptyMembers) {
    LogCapture log(world.log);
    NumberPool& bare = world.resources.Emplace<NumberPool>("Bare");
    EXPECT_EQ(bare.Request(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool Bare has no factory"));
}

// Has the member type the particle pool expects, so it can be passed to SetFactory, but it is not
// a ParticleFactorySO.
struct OtherFactory : FactorySO<Ref<ParticleSystem>> {
    Ref<ParticleSystem> Create() override { return {}; }
};

class ParticlePoolSOTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};
    ParticleFactorySO& factory = world.resources.Emplace<ParticleFactorySO>("factory");
    ParticlePoolSO& pool = world.resources.Emplace<ParticlePoolSO>("Sparks");
    void SetUp() override { pool.SetFactory(&factory); }
};

TEST_F(ParticlePoolSOTest, MembersWaitHiddenUnderThePoolRoot) {
    Ref<ParticleSystem> a = pool.Request();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->gameObject().name(), "ParticleSystem");
    EXPECT_TRUE(a->gameObject().activeSelf()) << "a requested member is shown";
    platform::engine::Transform* root = pool.PoolRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject().name(), "Sparks");
    EXPECT_EQ(a->gameObject().parent(), &root->gameObject());

    pool.Return(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    pool.Return(Ref<ParticleSystem>());  // an empty member is not taken back
    EXPECT_EQ(pool.Available.size(), 1u);
    EXPECT_EQ(pool.Request(), a);

    pool.Prewarm(2);
    // The requested member stays under the root while in use: it and the two prewarmed ones make
    // 3.
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_FALSE(pool.Available.top()->gameObject().activeSelf());
}

TEST_F(ParticlePoolSOTest, TheRootMovesUnderItsParentAndGoesWithTheUnload) {
    auto& holder = world.CreateObject("Holder");
    pool.SetParent(&holder.transform());
    ASSERT_NE(pool.PoolRoot(), nullptr);
    EXPECT_EQ(pool.PoolRoot()->gameObject().parent(), &holder);

    pool.Prewarm(2);
    // A Ref can still be tested once its object is destroyed, where a plain pointer would dangle.
    Ref<platform::engine::SceneObject> root(pool.PoolRoot()->gameObject());
    pool.OnUnload();
    world.Step(0.1f);
    EXPECT_FALSE(root);
    EXPECT_TRUE(pool.Available.empty());
    EXPECT_EQ(holder.childCount(), 0);
}

TEST_F(ParticlePoolSOTest, MembersDestroyedWhileIdleAreSkipped) {
    pool.Prewarm(2);
    // The idle members go with their root, while the stack still holds references to them.
    world.Destroy(pool.PoolRoot()->gameObject());  // as a scene change would
    world.Step(0.1f);
    Ref<ParticleSystem> member = pool.Request();
    ASSERT_TRUE(member) << "a new member, under a new root";
    // The two dead entries were popped and dropped on the way to the new member.
    EXPECT_TRUE(pool.Available.empty());
    EXPECT_EQ(member->gameObject().parent(), &pool.PoolRoot()->gameObject());
}

TEST_F(ParticlePoolSOTest, OnlyAParticleFactoryIsKept) {
    OtherFactory& other = world.resources.Emplace<OtherFactory>("other");
    pool.SetFactory(&other);
    // A refused factory clears the slot; the one set in SetUp is not kept.
    EXPECT_EQ(pool.Factory(), nullptr);
    pool.SetFactory(&factory);
    EXPECT_EQ(pool.Factory(), &factory);
}

}  // namespace
}  // namespace breakroom::game
