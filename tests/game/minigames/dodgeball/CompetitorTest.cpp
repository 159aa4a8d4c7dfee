// Competitors: hits, immunity, the flash, the fall, the pin while aiming, the knock-out and its
// blast, and the enemy's ties to its brain.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/minigames/dodgeball/LevelData.h"
#include "platform/engine/Math.h"
#include "platform/render/ShaderProperty.h"
#include "tests/game/minigames/dodgeball/DodgeballFixture.h"

namespace breakroom::game::testing {
namespace {

using engine::Color;
using engine::kEpsilon;
using platform::character::PuppetMode;
using platform::character::PuppetState;
using platform::render::Material;

// Counts the competitor's events and records the health fraction seen by each hit listener.
struct Watcher {
    // Hits and damage are counted apart because they are separate events: a refused contact must
    // leave both unchanged.
    int hits = 0, damages = 0, kills = 0;
    std::vector<float> healthAtHit;

    // The listeners hold this watcher's address and are not removed here, so a watcher must stay
    // in place, neither copied nor moved, for as long as the competitor can raise events.
    explicit Watcher(BaseCompetitor& c) {
        c.onCharacterHit.Add([this, &c] {
            ++hits;
            // The fraction is read inside the listener, since its value at that moment is what the
            // tests compare; read after the call it could already have changed.
            healthAtHit.push_back(c.HealthLeftUnitInterval());
        });
        c.onDamageDealt.Add([this] { ++damages; });
        c.onKillStart.Add([this] { ++kills; });
    }
};

class CompetitorTest : public ::testing::Test, protected DodgeballFixture {
protected:
    // Bases are built before members, so the fixture's world exists by the time these initialisers
    // run. The player's side is built before the enemy's.
    PlayerSide player = MakePlayer();
    EnemySide enemy = MakeEnemy();

    // The first frame has to run before the test body, because the competitors do part of their
    // setup in it, such as putting their own root on the ball's ignore list.
    void SetUp() override { Frames(1); }
    // Long enough for the player's hit flash (0.3 s) to end.
    void WaitOutFlash() { Frames(20); }
};

TEST_F(CompetitorTest, StartsAliveWithFullHealthAndItsBallIgnoresItsOwnBody) {
    // The casts give both pointers one common type, without which the braced list could not be
    // deduced.
    for (BaseCompetitor* c : {static_cast<BaseCompetitor*>(player.competitor),
                              static_cast<BaseCompetitor*>(enemy.competitor)}) {
        EXPECT_TRUE(c->IsAlive());
        EXPECT_EQ(c->HitPoints(), 3);
        EXPECT_FLOAT_EQ(c->HealthLeftUnitInterval(), 1.0f);
        // The fixture's puppet has twelve muscles, so index 11 is the last one.
        EXPECT_EQ(c->PossibleHeadMuscle(), c->ragdoll->MuscleObject(11));
        EXPECT_EQ(c->ScriptedCharacter(),
                  c == player.competitor ? player.character : enemy.character);
    }
    EXPECT_EQ(player.ball->IgnoreList(), (std::vector<std::uint64_t>{player.root->GetInstanceID()}))
        << "added twice at the first frame, kept once";
    EXPECT_EQ(enemy.ball->IgnoreList(), (std::vector<std::uint64_t>{enemy.root->GetInstanceID()}));
}

// The heart to remove is floor(h / 0.33333334) - 1 with h read by the hit listener, before the
// hit point goes: with three hit points that is 2, then 1, then 0.
TEST_F(CompetitorTest, HitListenersSeeTheHealthFromBeforeEachHit) {
    Watcher w(*player.competitor);
    // Each round must both outlast the flash and stand up, or the next hit would be refused. 20
    // frames of 0.02 s make 0.4 s, past the 0.3 s grace.
    for (int hit = 0; hit < 3; ++hit) {
        player.competitor->TryDealDamage(1);
        WaitOutFlash();
        player.competitor->OnStandBackUp();
    }
    ASSERT_EQ(w.healthAtHit.size(), 3u);
    std::vector<int> hearts;
    // The listener reads 3/3, 2/3 and 1/3. The divisor is a float just about a third, so the
    // quotients come to 3, 2 and 1, and taking off 1 gives the zero-based index of the heart.
    for (float h : w.healthAtHit)
        hearts.push_back(static_cast<int>(std::floor(h / 0.33333334f)) - 1);
    EXPECT_EQ(hearts, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(w.kills, 1) << "the third accepted hit knocks out";
    // After the reset the health fraction is full again, so it cannot tell a knocked-out
    // competitor from a fresh one; IsAlive has to be asked.
    EXPECT_FALSE(player.competitor->IsAlive());
    EXPECT_FLOAT_EQ(player.competitor->HealthLeftUnitInterval(), 1.0f)
        << "hit points are reset to the maximum after a knock-out";
}

// A contact while graced (still flashing), fallen (not yet up) or knocked out leaves no trace.
TEST_F(CompetitorTest, ImmuneWhileGracedOrFallen) {
    // Each row sets what happens between a first, accepted hit and a second one: whether the flash
    // runs out, whether the character stands up, and whether the second hit then counts.
    struct Case {
        const char* when;
        bool waitFlash;
        bool standUp;
        bool counts;
    };
    const Case cases[] = {
        {"graced and fallen, just hit", false, false, false},
        {"graced, stood up during the flash", false, true, false},
        {"fallen, flash over", true, false, false},
        {"standing again", true, true, true},
    };
    for (const Case& c : cases) {
        // Every row gets a world of its own, hiding the test class's, so that hit points, grace
        // and fall from one row cannot leak into the next.
        DodgeballFixture f;
        PlayerSide p = f.MakePlayer();
        f.Frames(1);
        Watcher w(*p.competitor);
        p.competitor->TryDealDamage(1);
        ASSERT_TRUE(p.competitor->IsGraced());
        ASSERT_TRUE(p.competitor->IsFallen());
        if (c.waitFlash)
            f.Frames(20);
        if (c.standUp)
            p.competitor->OnStandBackUp();
        // Grace depends on time alone: standing up does not shorten it, which is why the second
        // row is still immune.
        EXPECT_EQ(p.competitor->IsGraced(), !c.waitFlash) << c.when;
        p.competitor->TryDealDamage(1);
        // The first hit is in the totals too. An accepted second hit gives 2 hits, 2 damages and 3
        // - 2 = 1 hit point; a refused one leaves 1, 1 and 3 - 1 = 2.
        EXPECT_EQ(w.hits, c.counts ? 2 : 1) << c.when;
        EXPECT_EQ(w.damages, c.counts ? 2 : 1) << c.when;
        EXPECT_EQ(p.competitor->HitPoints(), c.counts ? 1 : 2) << c.when;
    }
}

TEST_F(CompetitorTest, KnockedOutCompetitorTakesNoMoreDamage) {
    Watcher w(*player.competitor);
    // A direct knock-out raises the kill event without a hit or a damage event, so the counters
    // below start from zero.
    player.competitor->Kill();
    EXPECT_EQ(w.kills, 1);
    // Both entry points are tried, as the refusal must hold for a direct call to Damage as well as
    // for TryDealDamage.
    player.competitor->Damage(1);
    player.competitor->TryDealDamage(1);
    EXPECT_EQ(w.hits, 0);
    EXPECT_EQ(w.damages, 0);
    EXPECT_EQ(player.competitor->HitPoints(), 3);
}

TEST_F(CompetitorTest, FlashPulsesACopyAndPutsTheSharedMaterialBack) {
    const int emission = BaseCompetitor::EmissionColorID();
    EXPECT_EQ(emission, platform::render::ShaderProperty::ToID("_EmissionColor"));
    const Color own = skin.GetColor(emission);
    // The count is taken before the hit so that the flash's temporary material shows up as one
    // more resource, and a leaked one would show at the end.
    const std::size_t resources = world.resources.Count();

    player.competitor->TryDealDamage(1);
    Material* copy = player.renderer->sharedMaterial();
    // Both sides draw with the same skin, so a flash written straight into it would light up the
    // other competitor too.
    ASSERT_NE(copy, &skin);
    EXPECT_EQ(copy->GetColor(emission), Color::White());
    EXPECT_TRUE(player.competitor->IsFlashing());
    EXPECT_EQ(world.resources.Count(), resources + 1);

    Frames(3);  // 0.06 s into the first of three 0.1 s pulses
    const Color mid = player.renderer->sharedMaterial()->GetColor(emission);
    // Only the red channel is compared: it has to lie strictly between the skin's own 0.1 and the
    // white's 1.
    EXPECT_LT(mid.r, 1.0f);
    EXPECT_GT(mid.r, own.r);
    EXPECT_EQ(skin.GetColor(emission), own) << "the shared material is never touched";

    // With the 3 frames above this makes 23 frames, or 0.46 s, well past the 0.3 s flash, so the
    // renderer must have its shared material back.
    Frames(20);
    EXPECT_EQ(player.renderer->sharedMaterial(), &skin);
    EXPECT_FALSE(player.competitor->IsGraced());
    EXPECT_FALSE(player.competitor->IsFlashing());
    EXPECT_EQ(world.resources.Count(), resources) << "the copy is thrown away";
}

TEST_F(CompetitorTest, AFlashRequestedWhileOneRunsIsDroppedWithItsCallback) {
    player.competitor->TryDealDamage(1);
    Material* first = player.renderer->sharedMaterial();
    int called = 0;
    // The second flash would last 1 s in 2 pulses. The renderer keeping the same copy shows that
    // the running flash was neither restarted nor replaced.
    player.competitor->HitEmissionTween(1.0f, 2, [&] { ++called; });
    EXPECT_EQ(player.renderer->sharedMaterial(), first);
    // 60 frames are 1.2 s, longer than the refused flash would have taken, so a callback that was
    // merely put off would be caught as well.
    Frames(60);
    EXPECT_EQ(called, 0);
}

TEST_F(CompetitorTest, FlashWithoutAMaterialStillEndsTheGrace) {
    // With no material to copy there is nothing to pulse, yet the grace must still run its time,
    // or the competitor would stay immune for good.
    player.competitor->materialReference = nullptr;
    player.competitor->TryDealDamage(1);
    EXPECT_EQ(player.renderer->sharedMaterial(), &skin);
    Frames(14);  // 0.28 s
    EXPECT_TRUE(player.competitor->IsGraced());
    // 16 frames in all are 0.32 s, so the two checks bracket the 0.3 s grace from both sides.
    Frames(2);
    EXPECT_FALSE(player.competitor->IsGraced());
}

TEST_F(CompetitorTest, AHitUnpinsRunsTheHandAndFalls) {
    player.competitor->killRagdollOnHit = true;
    // The fixture leaves the pin off until an aim begins. It is switched on by hand here so that
    // the hit has something to undo.
    player.pin->SetEnabled(true);
    player.competitor->TryDealDamage(1);
    EXPECT_FALSE(player.pin->enabled());
    EXPECT_EQ(player.hitHand->runCount(), 1);
    EXPECT_EQ(player.puppet->state(), PuppetState::Dead) << "killRagdollOnHit";
    EXPECT_TRUE(player.competitor->IsFallen());

    WaitOutFlash();
    // Standing up is what clears the fall and brings the puppet back to life; the end of the flash
    // does neither in this test.
    player.competitor->OnStandBackUp();
    EXPECT_FALSE(player.competitor->IsFallen());
    EXPECT_EQ(player.puppet->state(), PuppetState::Alive);
}

TEST_F(CompetitorTest, PlayerFallDropsTheFingerAndTheThrowerReturnsWhenTheFlashEnds) {
    player.thrower->GameStart();
    // An injected finger is seen when the next frame runs, so each injection is followed by at
    // least one frame before anything is checked.
    input.InjectFingerDown(0, {500, 500});
    Frames(1);
    ASSERT_TRUE(player.thrower->IsAiming());
    ASSERT_GT(player.panel->PullArrowHeight(), 0.0f);

    player.competitor->TryDealDamage(1);
    // The fall must drop the whole aim: the thrower goes off, no finger stays held and the arrow
    // shrinks to nothing. A finger index of -1 means none is held.
    EXPECT_FALSE(player.thrower->enabled());
    EXPECT_FALSE(player.thrower->IsAiming());
    EXPECT_EQ(player.thrower->HeldFingerIndex(), -1);
    EXPECT_EQ(player.panel->PullArrowHeight(), 0.0f);
    input.InjectFingerUp(0, {500, 500});
    Frames(2);
    EXPECT_FALSE(player.ball->Body->velocity().Magnitude() > 0) << "lifting it throws nothing";

    // OnStandBackUp is never called here, so the thrower's return hangs on the flash ending and
    // not on the character getting up.
    WaitOutFlash();
    EXPECT_TRUE(player.thrower->enabled());
}

TEST_F(CompetitorTest, AimingPinsTheCharacterAndReleasingFreesIt) {
    player.thrower->GameStart();
    // The character is moved off its origin first, so that the pin pulling it back to local zero
    // can be seen.
    player.characterObject->transform().SetLocalPosition({0.5f, 0, 0});
    input.InjectFingerDown(0, {500, 500});
    Frames(1);
    EXPECT_TRUE(player.pin->enabled());
    EXPECT_FALSE(player.character->IsControllerEnabled());
    EXPECT_EQ(player.characterObject->transform().localPosition(), Vec3::Zero());
    // While pinned the puppet is kinematic and the character controller is off; releasing must
    // undo both, or the character could not move after a throw.
    EXPECT_EQ(player.puppet->mode(), PuppetMode::Kinematic);

    input.InjectFingerUp(0, {500, 500});
    Frames(1);
    EXPECT_FALSE(player.pin->enabled());
    EXPECT_TRUE(player.character->IsControllerEnabled());
    EXPECT_EQ(player.puppet->mode(), PuppetMode::Active);
}

TEST_F(CompetitorTest, KnockedOutCompetitorIsNotPinnedAgain) {
    player.competitor->Kill();
    // The thrower is switched on by hand so that a disabled thrower cannot be the reason the pin
    // stays off.
    player.thrower->SetEnabled(true);
    player.thrower->GameStart();
    input.InjectFingerDown(0, {500, 500});
    Frames(1);
    EXPECT_FALSE(player.pin->enabled());
    EXPECT_EQ(player.puppet->state(), PuppetState::Dead);
}

// Three boxes: one next to the first hit, one next to the knock-out hit, one far from both.
class KnockOutTest : public CompetitorTest {
protected:
    physics3d::Rigidbody* Box(Vec3 at) {
        SceneObject& o = world.CreateObject("Box");
        o.SetLayer(physics3d::layers::kDefault);
        o.transform().SetPosition(at);
        auto& body = o.AddComponent<physics3d::Rigidbody>();
        // Without gravity a box keeps a velocity of exactly zero until a blast reaches it, which
        // is what lets the tests compare with Vec3::Zero().
        body.useGravity = false;
        o.AddComponent<physics3d::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        return &body;
    }
};

TEST_F(KnockOutTest, BlastStartsFromTheKnockOutBallsPoint) {
    // The points lie 40 units apart and the blast radius is 2, so a blast can reach only the box
    // placed 0.5 from its own centre.
    const Vec3 first{-20, 1, 0}, last{20, 1, 0};
    physics3d::Rigidbody* nearFirst = Box(first + Vec3{0.5f, 0, 0});
    physics3d::Rigidbody* nearLast = Box(last + Vec3{0.5f, 0, 0});
    physics3d::Rigidbody* far = Box({0, 1, -20});
    player.competitor->TryDealDamage(1);
    player.competitor->LastHitPosition(first);
    WaitOutFlash();
    player.competitor->OnStandBackUp();
    EXPECT_EQ(nearFirst->velocity(), Vec3::Zero())
        << "a hit that does not knock out blasts nothing";

    // The ball's order: the hit first, then the ball writes where it was.
    Watcher w(*player.competitor);
    // One hit point is already gone, so a damage of 2 takes the remaining two and knocks out.
    player.competitor->TryDealDamage(2);
    // The point arrives only after the call that knocked out. A blast fired inside TryDealDamage
    // would still use the first point and push the wrong box.
    player.competitor->LastHitPosition(last);
    EXPECT_EQ(w.kills, 1);
    Frames(3);
    EXPECT_EQ(nearFirst->velocity(), Vec3::Zero());
    EXPECT_GT(nearLast->velocity().x, 0.1f) << "pushed away from the knock-out point";
    EXPECT_EQ(far->velocity(), Vec3::Zero());
}

TEST_F(KnockOutTest, BothSidesKnockedOutInOneFrameEachBlastFromTheirOwnPoint) {
    const Vec3 playerPoint{-15, 1, 0}, enemyPoint{15, 1, 0};
    // Each box sits off its point along z, while the two points are apart along x. A box's own
    // blast therefore shows as speed along z, and a push from the other side would show along x.
    physics3d::Rigidbody* nearPlayer = Box(playerPoint + Vec3{0, 0, 0.5f});
    physics3d::Rigidbody* nearEnemy = Box(enemyPoint + Vec3{0, 0, 0.5f});
    Frames(1);

    std::vector<const char*> order;
    player.competitor->onKillStart.Add([&] { order.push_back("player"); });
    enemy.competitor->onKillStart.Add([&] { order.push_back("enemy"); });
    // Both hits have to fall within one frame's updates, which calls made between frames from the
    // test body would not reproduce.
    auto& hook = world.CreateObject("Hook").AddComponent<FrameHook>();
    bool done = false;
    hook.onUpdate = [&] {
        // Update runs on each frame, so the exchange lets the body through on the first one only.
        if (std::exchange(done, true))
            return;
        // The enemy is hit first although the player was built first, so the recorded order tells
        // the order of hits from the order of creation. A damage of 3 takes the full health at
        // once.
        enemy.competitor->TryDealDamage(3);
        enemy.competitor->LastHitPosition(enemyPoint);
        player.competitor->TryDealDamage(3);
        player.competitor->LastHitPosition(playerPoint);
    };
    Frames(1);
    EXPECT_EQ(order, (std::vector<const char*>{"enemy", "player"}))
        << "each side's knock-out is raised once, in the order the hits came";
    Frames(2);  // the blasts' forces act over the next fixed step
    EXPECT_GT(nearPlayer->velocity().z, 0.1f);
    EXPECT_GT(nearEnemy->velocity().z, 0.1f);
    EXPECT_NEAR(nearPlayer->velocity().x, 0, 1e-3f) << "not pushed by the other side's blast";
    EXPECT_NEAR(nearEnemy->velocity().x, 0, 1e-3f);
}

// This is a plain TEST because CompetitorTest's SetUp already runs a frame, and the collider list
// has to be filled before the first one.
TEST(Competitors, HandAndArmCollidersAreTriggersWhileAliveAndSolidOnceKnockedOut) {
    DodgeballFixture f;
    PlayerSide p = f.MakePlayer();
    auto& arm = f.world.CreateObject("Arm", p.root).AddComponent<physics3d::CapsuleCollider>();
    p.competitor->handArmColliders = {&arm};
    // A new collider is solid, so the trigger flag seen after the first frame must have been set
    // by the competitor.
    ASSERT_FALSE(arm.isTrigger);
    f.Frames(1);
    EXPECT_TRUE(arm.isTrigger);
    p.competitor->Kill();
    EXPECT_FALSE(arm.isTrigger);
}

TEST_F(CompetitorTest, EnemyAppliesTheLevelRow) {
    LevelData row;
    row.MinimumTimeForTeleport = 2.0f;
    row.MaximumTimeForTeleport = 3.0f;
    row.MinimumTimeHeld = 0.25f;
    row.MaximumTimeHeld = 0.5f;
    // The accuracy becomes the thrower's angle offset in degrees after clamping: 250 gives 180,
    // and the -5 used further down gives 0.
    row.EnemyAccuracy = 250.0f;
    row.GrabImmediately = true;
    enemy.competitor->OverrideBrainAndThrowerValues(row);
    EXPECT_EQ(enemy.brain->throwTimerRange, (Vec2{2, 3}));
    EXPECT_EQ(enemy.brain->heldTimeBeforeFireRange, (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(enemy.thrower->AngleOffset(), 180.0f) << "clamped to 0..180";
    // Grabbing at once leaves only the smallest positive countdown, which the next frame uses up;
    // otherwise the countdown is taken from the row's range.
    EXPECT_EQ(enemy.brain->ThrowCountdown(), kEpsilon);

    row.GrabImmediately = false;
    row.EnemyAccuracy = -5.0f;
    // The row allows any countdown from 2 to 3 s, so the call is repeated to check the bounds on
    // more than one value.
    for (int i = 0; i < 20; ++i) {
        enemy.competitor->OverrideBrainAndThrowerValues(row);
        EXPECT_GE(enemy.brain->ThrowCountdown(), 2.0f);
        EXPECT_LE(enemy.brain->ThrowCountdown(), 3.0f);
    }
    EXPECT_EQ(enemy.thrower->AngleOffset(), 0.0f);
}

TEST_F(CompetitorTest, EnemyHitSleepsTheBrainAndItsFlashWakesItThroughAQuickFlash) {
    enemy.competitor->SetBrainActive(true);
    enemy.brain->ResetHeldInHandTimer();
    Frames(1);
    // The highlight is switched on first so that the hit has one to take away.
    enemy.thrower->TrySetHighlightMode(true);
    enemy.competitor->TryDealDamage(1);
    EXPECT_FALSE(enemy.brain->gameObject().activeSelf());
    EXPECT_FALSE(enemy.competitor->IsAiming());
    EXPECT_FALSE(enemy.ball->GetComponent<platform::effects::HighlightEffect>()->highlighted);

    // The hit flash: 0.3 s in 3 pulses of 0.1 s.
    Frames(14);
    EXPECT_FALSE(enemy.brain->gameObject().activeSelf());
    // The brain may wake on one of several frames around 0.3 s, depending on rounding, so the loop
    // steps one frame at a time. The limit of 5 makes a brain that never wakes fail at the
    // assertion instead of hanging the test.
    int frames = 0;
    while (!enemy.brain->gameObject().activeSelf() && frames < 5) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(enemy.brain->gameObject().activeSelf());
    EXPECT_EQ(enemy.brain->ThrowCountdown(), kEpsilon) << "set to fire on the next frame";
    // The quick flash follows the hit flash without a gap in the grace, so the enemy cannot be hit
    // while its brain starts up again.
    EXPECT_TRUE(enemy.competitor->IsGraced()) << "through the quick flash";
    EXPECT_TRUE(enemy.competitor->IsFlashing());
    Frames(1);
    EXPECT_TRUE(enemy.brain->IsHolding()) << "the enemy rises again at once";
    enemy.competitor->TryDealDamage(1);
    // One hit point went with the first hit, 3 - 1 = 2, and the second hit must not take another.
    EXPECT_EQ(enemy.competitor->HitPoints(), 2) << "immune during the quick flash";

    // The quick flash: 0.2 s in 4 pulses.
    Frames(10);
    // The quick flash has now had 11 frames, or 0.22 s, against its 0.2 s.
    EXPECT_FALSE(enemy.competitor->IsGraced());
    EXPECT_EQ(enemy.renderer->sharedMaterial(), &skin);
}

TEST_F(CompetitorTest, EnemyKnockOutStopsItsBrain) {
    enemy.competitor->Kill();
    // A knock-out disables the brain component itself, whereas a hit puts the brain's whole object
    // to sleep until the flash has ended.
    EXPECT_FALSE(enemy.brain->enabled());
    EXPECT_EQ(enemy.competitor->HitPoints(), 3);
    EXPECT_FALSE(enemy.competitor->IsAlive());
}

TEST_F(CompetitorTest, EnemyAimsBetweenItsBrainsRiseAndThrow) {
    enemy.competitor->ChangePositionConstraintSource(enemy.aimPoint->transform());
    EXPECT_EQ(enemy.competitor->BallPositionConstraintTransform(), &enemy.pin->transform());
    // The new source must be the only one, as a second source would draw the pin towards a point
    // between the two.
    ASSERT_EQ(enemy.pin->sourceCount(), 1);
    EXPECT_EQ(enemy.pin->sources[0].sourceTransform.Get(), enemy.aimPoint);
    EXPECT_EQ(enemy.pin->sources[0].weight, 1.0f);

    // Equal ends turn each range into a fixed time: 1 s between throws and 0.1 s in the hand.
    enemy.brain->OverrideThrowAndHeldTimerValues({1, 1}, {0.1f, 0.1f});
    enemy.brain->SetThrowTimerToMinValue();
    enemy.competitor->SetBrainActive(true);
    Frames(1);
    EXPECT_TRUE(enemy.competitor->IsAiming());
    EXPECT_TRUE(enemy.pin->enabled());
    EXPECT_EQ(enemy.puppet->mode(), PuppetMode::Kinematic);
    EXPECT_FALSE(enemy.competitor->CanDodge());

    // 5 frames are 0.1 s, the time the ball is held, so the throw must have happened and the pin
    // must be free again.
    Frames(5);
    EXPECT_FALSE(enemy.competitor->IsAiming()) << "thrown";
    EXPECT_FALSE(enemy.pin->enabled());
    EXPECT_EQ(enemy.puppet->mode(), PuppetMode::Active);
}

TEST_F(CompetitorTest, RunDodgeWaitsForTheCooldownAfterAThrow) {
    // The long wait of 5 s keeps the next throw far off, so a countdown that suddenly drops can
    // only come from RunDodge.
    enemy.brain->OverrideThrowAndHeldTimerValues({5, 5}, {0.1f, 0.1f});
    enemy.competitor->SetBrainActive(true);
    Frames(1);
    enemy.competitor->RunDodge();
    EXPECT_EQ(enemy.brain->ThrowCountdown(), 0.0f) << "before the first throw it does nothing";

    enemy.brain->SetThrowTimerToMinValue();
    Frames(6);  // rise, hold 0.1 s, throw; the cooldown of 0.5 s starts
    ASSERT_FALSE(enemy.competitor->IsAiming());
    // The countdown has begun again from 5 s after the throw, which leaves it above 4.
    const float waiting = enemy.brain->ThrowCountdown();
    EXPECT_GT(waiting, 4.0f);
    enemy.competitor->RunDodge();
    EXPECT_GT(enemy.brain->ThrowCountdown(), 4.0f) << "cooling down";
    // 26 frames are 0.52 s, just over the 0.5 s cooldown, while more than 4 s of the throw wait
    // are still left.
    Frames(26);
    EXPECT_TRUE(enemy.competitor->CanDodge());
    enemy.competitor->RunDodge();
    EXPECT_EQ(enemy.brain->ThrowCountdown(), kEpsilon);

    // Resetting starts the cooldown over, so the enemy cannot dodge again at once.
    enemy.competitor->ResetRunDodgeTimer();
    EXPECT_FALSE(enemy.competitor->CanDodge());
}

TEST_F(CompetitorTest, LookAtTargetsAndHands) {
    player.competitor->SetCharacterLookAtTarget(enemy.competitor->PossibleHeadMuscle());
    EXPECT_EQ(player.headTrack->target.Get(), enemy.puppet->MuscleObject(11));

    auto& left = world.CreateObject("L");
    auto& right = world.CreateObject("R");
    auto& leftHand = enemy.characterObject->AddComponent<platform::character::HandReachAction>();
    auto& rightHand = enemy.characterObject->AddComponent<platform::character::HandReachAction>();
    // The fixture leaves the enemy's left and right hand actions unset, so they are supplied here
    // before targets are handed to them.
    enemy.competitor->leftHandAction = &leftHand;
    enemy.competitor->rightHandAction = &rightHand;
    enemy.competitor->SetEnemyHands(&left, &right);
    EXPECT_EQ(leftHand.target.Get(), &left);
    EXPECT_EQ(rightHand.target.Get(), &right);
}

}  // namespace
}  // namespace breakroom::game::testing
