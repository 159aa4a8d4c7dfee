// Steady match frames allocate nothing: the enemy's brain rising, aiming and throwing, its
// ball striking a wall and its own side, and the player dragging to aim, frame after frame.
// This program counts heap allocations with its own global operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/minigames/dodgeball/LevelData.h"
#include "tests/game/minigames/dodgeball/DodgeballFixture.h"

// The replacements pair malloc with free on purpose; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<std::size_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace breakroom::game::testing {
namespace {

TEST(SteadyFrames, AMatchInPlayAllocatesNothingPerFrame) {
    DodgeballFixture f;
    // Recording every vibration would grow the haptics log; the phone's haptics keep none.
    auto& haptics = f.world.EmplaceService<platform::haptics::HapticsService>(std::size_t{0});
    PlayerSide player = f.MakePlayer();
    EnemySide enemy = f.MakeEnemy();
    // A wall between the sides: every throw strikes it and bounces back.
    SceneObject& wall = f.world.CreateObject("Wall");
    wall.SetLayer(physics3d::layers::kWall);
    wall.transform().SetPosition({0, 1, 6});
    wall.AddComponent<physics3d::BoxCollider>().size = {20, 4, 0.5f};

    LevelData row;
    row.MinimumTimeForTeleport = row.MaximumTimeForTeleport = 0.3f;
    row.MinimumTimeHeld = row.MaximumTimeHeld = 0.1f;
    row.EnemyAccuracy = 20.0f;
    enemy.competitor->OverrideBrainAndThrowerValues(row);
    enemy.competitor->SetBrainActive(true);
    // The scene puts the ball back in the enemy's hand when it rises.
    const Vec3 hand = enemy.ball->transform().position();
    int rises = 0, throws = 0, contacts = 0;
    enemy.brain->onHeldTimerStart.Add([&] {
        ++rises;
        enemy.ballBody->SetKinematic(true);
        enemy.ball->transform().SetPosition(hand);
    });
    enemy.brain->onThrown.Add([&] { ++throws; });
    haptics.played.Add([&](platform::haptics::HapticFeedback) { ++contacts; });

    player.thrower->dragDistanceMinCull = 2;
    player.thrower->GameStart();
    f.input.InjectFingerDown(0, {500, 500});
    f.Frames(1);

    auto play = [&](int frames, int from) {
        for (int i = 0; i < frames; ++i) {
            const float x = static_cast<float>((from + i) % 40) * 10.0f;
            f.input.InjectFingerMove(0, {500 + x, 500 + x * 0.5f});
            f.Frames(1);
        }
    };
    play(200, 0);  // warm up: every buffer reaches its working size
    ASSERT_GT(throws, 5);
    ASSERT_GT(contacts, 5) << "the ball strikes the wall";
    const int risesBefore = rises, contactsBefore = contacts;

    const std::size_t before = g_allocations.load();
    ASSERT_GT(before, 0u) << "the counter sees the set-up's allocations";
    play(300, 200);
    const std::size_t allocated = g_allocations.load() - before;

    EXPECT_GT(rises, risesBefore);
    EXPECT_GT(contacts, contactsBefore);
    EXPECT_TRUE(player.thrower->IsAiming());
    EXPECT_EQ(player.competitor->HitPoints(), 3) << "the wall keeps the player out of it";
    EXPECT_EQ(allocated, 0u) << "heap allocations over 300 steady frames";
}

}  // namespace
}  // namespace breakroom::game::testing
