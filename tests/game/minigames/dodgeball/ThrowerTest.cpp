// The ball's contacts, the common throw, the enemy's spread, the player's drag-to-aim thrower
// driven through the input layer's fingers, the pull arrow and the wall burst.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/minigames/dodgeball/WallThrowableEnterPlayParticle.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/Screen.h"
#include "platform/effects/HighlightEffect.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics3d/Collision.h"
#include "tests/game/minigames/dodgeball/DodgeballFixture.h"

namespace breakroom::game::testing {
namespace {

using platform::haptics::HapticFeedback;

// Each test gets both sides of a match in a world of its own. DodgeballFixture is a base, so it is
// built before the members below and their initialisers can call its MakePlayer and MakeEnemy.
class ThrowerTest : public ::testing::Test, protected DodgeballFixture {
protected:
    PlayerSide player = MakePlayer();
    EnemySide enemy = MakeEnemy();

    void SetUp() override { Frames(1); }

    // The enemy's ball moving at `speed` along z, reporting a contact with `other`.
    void Contact(SceneObject& other, float speed) {
        // OnCollisionEnter is called straight away, with no frame between, so the ball still has
        // exactly the speed set here; leaving the contact to the physics could let the step change
        // it first.
        enemy.ballBody->SetKinematic(false);
        enemy.ballBody->SetVelocity({0, 0, speed});
        physics3d::Collision c = ContactWith(other);
        enemy.ball->OnCollisionEnter(c);
    }
    SceneObject& PlayerChest() { return *player.puppet->MuscleObject(6); }
    bool Jiggling() const { return enemy.ball->stimulator->enabled(); }
};

// The ball must be faster than minimumCollisionMagnitude (2 m/s here) for a contact to count.
TEST_F(ThrowerTest, AContactCountsOnlyAboveTheMinimumSpeed) {
    struct Case {
        float speed;
        bool counts;
    };
    // The limit itself is excluded: 2.0 does not count and 2.01 does. Each speed gets a fixture of
    // its own, since hit points, the grace after a hit and the haptics count would carry over from
    // the case before.
    for (const Case c : {Case{1.0f, false}, Case{2.0f, false}, Case{2.01f, true}, Case{30, true}}) {
        DodgeballFixture f;
        PlayerSide p = f.MakePlayer();
        EnemySide e = f.MakeEnemy();
        f.Frames(1);
        e.ballBody->SetKinematic(false);
        e.ballBody->SetVelocity({0, 0, -c.speed});
        ASSERT_FLOAT_EQ(e.ballBody->velocity().Magnitude(), c.speed);
        // ASSERT_FLOAT_EQ accepts values a few units in the last place apart, which could put the
        // ball just above or below the limit. The boundary case proves something only when the
        // magnitude is exactly 2.
        if (c.speed == 2.0f) {
            ASSERT_EQ(e.ballBody->velocity().Magnitude(), 2.0f) << "exactly the minimum";
        }
        e.ball->OnCollisionEnter(ContactWith(*p.puppet->MuscleObject(6)));
        EXPECT_EQ(p.competitor->HitPoints(), c.counts ? 2 : 3) << c.speed;
        EXPECT_EQ(e.ball->stimulator->enabled(), c.counts) << c.speed;
        EXPECT_EQ(f.haptics.Count(HapticFeedback::Light), c.counts ? 1 : 0) << c.speed;
    }
}

TEST_F(ThrowerTest, AFastContactHurtsTheOtherSideOnceAndMarksWhereTheBallWas) {
    enemy.ball->transform().SetPosition({0.1f, 1.3f, 0.2f});
    auto& rig = world.Service<platform::camera::CameraRig>();
    const std::size_t impulses = rig.activeImpulseCount();
    Contact(PlayerChest(), 10);
    EXPECT_EQ(player.competitor->HitPoints(), 2);
    EXPECT_EQ(player.competitor->GetLastHitPosition(), (Vec3{0.1f, 1.3f, 0.2f}));
    EXPECT_EQ(rig.activeImpulseCount(), impulses + 1) << "the ball's camera impulse";
    // No new throw comes between the two contacts, so the grace from the first still holds
    // although this is another muscle.
    Contact(*player.puppet->MuscleObject(0), 10);
    EXPECT_EQ(player.competitor->HitPoints(), 2) << "graced: a second body part in the same "
                                                    "throw takes nothing";
}

TEST_F(ThrowerTest, ABallNeverHurtsItsOwnThrowerNorThingsThatAreNoCompetitor) {
    Contact(*enemy.puppet->MuscleObject(6), 50);
    EXPECT_EQ(enemy.competitor->HitPoints(), 3) << "its own thrower's body";
    EXPECT_TRUE(Jiggling()) << "but every fast contact jiggles";

    SceneObject& wall = world.CreateObject("Wall");
    wall.SetLayer(physics3d::layers::kWall);
    Contact(wall, 50);

    // The ragdoll layer alone makes no victim: the competitor is looked up from the body part's
    // root, and finding none has to end without damage.
    SceneObject& stray = world.CreateObject("Stray");
    stray.SetLayer(physics3d::layers::kRagdoll);
    Contact(stray, 50);  // a body part whose root carries no competitor
    EXPECT_EQ(player.competitor->HitPoints(), 3);
    // One light pulse for each of the three contacts above: the body, the wall and the stray.
    // Feedback depends on speed, damage on who was struck.
    EXPECT_EQ(haptics.Count(HapticFeedback::Light), 3);
}

TEST_F(ThrowerTest, ADisabledBallIgnoresContacts) {
    // Contact calls the handler directly, so the ball has to check its own enabled state; no
    // dispatch by the engine filters the call here.
    enemy.ball->SetEnabled(false);
    Contact(PlayerChest(), 50);
    EXPECT_EQ(player.competitor->HitPoints(), 3);
    EXPECT_FALSE(Jiggling());
}

TEST_F(ThrowerTest, TheJiggleLastsItsTimeFromTheLatestContact) {
    Contact(*enemy.puppet->MuscleObject(6), 50);
    ASSERT_TRUE(Jiggling());
    Frames(3);  // 0.06 of 0.1 s
    EXPECT_TRUE(Jiggling());
    Contact(*enemy.puppet->MuscleObject(6), 50);  // starts the wait anew
    // This is 0.08 s after the second contact but 0.14 s after the first, so a wait that was not
    // restarted would have ended by now.
    Frames(4);
    EXPECT_TRUE(Jiggling());
    EXPECT_TRUE(enemy.ball->IsEffectTimerRunning());
    Frames(2);
    EXPECT_FALSE(Jiggling());
    EXPECT_FALSE(enemy.ball->IsEffectTimerRunning());
}

TEST_F(ThrowerTest, AThrownBallStrikesTheOtherSideInFlight) {
    player.competitor->OnStandBackUp();
    const Vec3 at = enemy.ball->transform().position();
    const Vec3 chest = player.puppet->MuscleObject(6)->transform().position();
    enemy.thrower->ThrowNormalized(chest - at, 1.0f);
    // The physics steps report this contact, unlike in Contact. The loop ends at the first hit or
    // after 100 frames, 2 s, so that a miss fails the test instead of hanging it.
    for (int i = 0; i < 100 && player.competitor->HitPoints() == 3; ++i)
        Frames(1);
    EXPECT_EQ(player.competitor->HitPoints(), 2);
    EXPECT_EQ(enemy.competitor->HitPoints(), 3);
}

TEST_F(ThrowerTest, ThrowLaunchesTheHeldBallAndRaisesRelease) {
    int released = 0;
    enemy.thrower->onRelease.Add([&] { ++released; });
    enemy.ballBody->SetKinematic(true);
    enemy.thrower->Throw({0, 1, 2}, 0.5f);
    EXPECT_FALSE(enemy.ballBody->isKinematic);
    // Throw keeps the direction's length: 0.5 × 10 × (0, 1, 2) = (0, 5, 10).
    EXPECT_EQ(enemy.ballBody->velocity(), (Vec3{0, 5, 10})) << "force x maxThrowForce x unit";
    EXPECT_EQ(released, 1);
    EXPECT_EQ(enemy.thrower->GetThrowable(), enemy.ball) << "the ball stays held";

    // Here the length 2 is divided out, leaving 0.5 × 10 = 5 along z. The 5 upward from the throw
    // before is gone because the ball is stopped before it is launched.
    enemy.thrower->ThrowNormalized({0, 0, 2}, 0.5f);
    EXPECT_EQ(enemy.ballBody->velocity(), (Vec3{0, 0, 5})) << "stopped, then launched";

    enemy.thrower->autoRemoveOnThrow = true;
    // This throw launches and raises release, then lets go of the ball; the two calls after it
    // find none. That gives 3 releases: Throw, ThrowNormalized and this one.
    enemy.thrower->Throw({0, 0, 1}, 1.0f);
    EXPECT_EQ(enemy.thrower->GetThrowable(), nullptr);
    enemy.thrower->Throw({0, 0, 1}, 1.0f);
    enemy.thrower->ProvideIgnoreID(42);
    EXPECT_EQ(released, 3) << "no ball, no throw";
}

TEST_F(ThrowerTest, EnemySpreadStaysWithinItsAngle) {
    struct Case {
        float offset;
        float widest;  // the largest |yaw| expected over the draws, at least
    };
    for (const Case c : {Case{0, 0}, Case{30, 25}, Case{180, 150}}) {
        enemy.thrower->OverrideAngleOffset(c.offset);
        float widest = 0;
        bool left = false, right = false;
        for (int i = 0; i < 300; ++i) {
            // The direction has length 3, yet the speed stays 10, because this variant drops the
            // length; ThrowWithinRandomArc further down keeps it.
            enemy.thrower->NormalizedThrowWithinRandomArc({0, 0, -3}, 1.0f);
            const Vec3 v = enemy.ballBody->velocity();
            ASSERT_NEAR(v.Magnitude(), 10.0f, 1e-3f);
            ASSERT_NEAR(v.y, 0, 1e-5f);
            // Yaw is measured from -z, the way the enemy throws here: straight ahead gives 0, and
            // a velocity of (5, 0, -8.66) gives atan2(5, 8.66) = 30 degrees.
            const float yaw = std::atan2(v.x, -v.z) * engine::kRad2Deg;
            widest = std::max(widest, std::fabs(yaw));
            left |= yaw < -1;
            right |= yaw > 1;
        }
        EXPECT_LE(widest, c.offset + 1e-3f) << c.offset;
        EXPECT_GE(widest, c.widest) << c.offset;
        EXPECT_EQ(left && right, c.offset > 0) << "both sides " << c.offset;
    }
    enemy.thrower->OverrideAngleOffset(0);
    enemy.thrower->ThrowWithinRandomArc({0, 0, -2}, 0.5f);
    EXPECT_EQ(enemy.ballBody->velocity(), (Vec3{0, 0, -10})) << "the length scales the launch";
}

TEST_F(ThrowerTest, EnemyLightsTheHeldBall) {
    auto* outline = enemy.ball->GetComponent<platform::effects::HighlightEffect>();
    enemy.thrower->TrySetHighlightMode(true);
    EXPECT_TRUE(outline->highlighted);
    enemy.thrower->TrySetHighlightMode(false);
    EXPECT_FALSE(outline->highlighted);
    enemy.thrower->RemoveThrowable();
    enemy.thrower->TrySetHighlightMode(true);  // no ball: nothing to light
}

// ---- the player's drag-to-aim thrower, through the input layer's fingers ----

class PlayerAimTest : public ThrowerTest {
protected:
    // Full power in screen mode: 114285.7 / 200 pixels.
    static constexpr float kFullDrag = 114285.7f / 200.0f;
    const Vec2 start{540, 600};
    int released = 0;

    // The base's SetUp steps the first frame before GameStart. Without GameStart the thrower
    // ignores fingers, so the tests below would see no aim.
    void SetUp() override {
        ThrowerTest::SetUp();
        player.thrower->onRelease.Add([this] { ++released; });
        player.thrower->GameStart();
    }
    // Down, Move and Up each step a frame after injecting, so the thrower has handled the event by
    // the time they return.
    void Down(Vec2 at, int finger = 0) {
        input.InjectFingerDown(finger, at);
        Frames(1);
    }
    void Move(Vec2 to, int finger = 0) {
        input.InjectFingerMove(finger, to);
        Frames(1);
    }
    void Up(Vec2 at, int finger = 0) {
        input.InjectFingerUp(finger, at);
        Frames(1);
    }
    // The ball's launch, from the arrow's direction at release and the arrow's power.
    Vec3 Launch() const { return player.ballBody->velocity(); }
    // The share of full force the arrow shows, after easing and the 0.22 floor. The launch speed
    // is 10 times it: 0.8 gives 8 m/s.
    float Power() const { return player.panel->UnitInterval; }
    Vec3 Facing() const { return player.characterObject->transform().forward(); }
};

// A tap throws along the last aimed direction at 0.8 of full power, provided the content sets a
// drag cull: without one a still finger reads as a drag of length 0 and the arrow drops to the
// least power, 0.22.
TEST_F(PlayerAimTest, TapWithoutDragThrowsAtTheTouchDownPower) {
    struct Case {
        float cull;
        float power;
    };
    for (const Case c : {Case{5, 0.8f}, Case{0, 0.22f}}) {
        DodgeballFixture f;
        PlayerSide p = f.MakePlayer();
        p.thrower->dragDistanceMinCull = c.cull;
        f.Frames(1);
        p.thrower->GameStart();
        f.input.InjectFingerDown(0, start);
        f.Frames(1);
        EXPECT_TRUE(p.thrower->IsAiming());
        f.input.InjectFingerUp(0, start);
        f.Frames(1);
        EXPECT_FALSE(p.thrower->IsAiming());
        const Vec3 along = p.panel->GetForceDirection();
        // UnitInterval keeps the power of the throw after the release, while the arrow's height
        // below has already gone to 0. Read the interval for what was thrown and the height for
        // what is shown.
        EXPECT_NEAR(p.panel->UnitInterval, c.power, 1e-6f) << "cull " << c.cull;
        const Vec3 v = p.ballBody->velocity();
        EXPECT_NEAR(v.Magnitude(), 10.0f * c.power, 1e-4f) << "cull " << c.cull;
        EXPECT_NEAR(Vec3::Dot(v.Normalized(), along), 1.0f, 1e-5f);
        EXPECT_EQ(p.panel->PullArrowHeight(), 0.0f) << "the arrow shrinks after the throw";
        EXPECT_EQ(f.haptics.Count(HapticFeedback::Vibrate), 1);
    }
}

TEST_F(PlayerAimTest, TouchDownShowsTheArrowAtTheTouchDownPower) {
    player.thrower->dragDistanceMinCull = 5;
    int pressed = 0;
    player.thrower->onMouseDown.Add([&] { ++pressed; });
    Down(start);
    EXPECT_EQ(pressed, 1);
    EXPECT_FLOAT_EQ(Power(), 0.8f);
    EXPECT_FLOAT_EQ(player.panel->PullArrowHeight(), 108.6064f * 0.8f);
    EXPECT_FLOAT_EQ(player.pull->rectTransform()->rect().width, 20.0f) << "the width is kept";
    EXPECT_EQ(player.thrower->Direction(), PlayerArrowThrower::kInitialDirection);
}

// Screen drags: the power is the eased (in-cubic) fraction of the full-power length, never
// below 0.22; the aim is the drag's screen direction; the character faces +x or -x.
TEST_F(PlayerAimTest, DragSetsDirectionPowerAndFacing) {
    struct Case {
        Vec2 drag;
        float power;
        Vec3 direction;
        float facingX;  // 0: the character keeps its facing
    };
    // Twice the full length is held at 1. 0.8 cubed is 0.512. The last drag has length 0.5, and
    // 0.125 is below the floor, so 0.22 is used; its direction is (0.3, -0.4) / 0.5 = (0.6, -0.8).
    const Case cases[] = {
        {{kFullDrag, 0}, 1.0f, {1, 0, 0}, 1},
        {{-2 * kFullDrag, 0}, 1.0f, {-1, 0, 0}, -1},
        {{0, 0.8f * kFullDrag}, 0.512f, {0, 1, 0}, 0},
        {{0.3f * kFullDrag, -0.4f * kFullDrag}, 0.22f, {0.6f, -0.8f, 0}, 1},
    };
    for (const Case& c : cases) {
        DodgeballFixture f;
        PlayerSide p = f.MakePlayer();
        f.Frames(1);
        p.thrower->GameStart();
        f.input.InjectFingerDown(0, start);
        f.Frames(1);
        const Vec3 before = p.characterObject->transform().forward();
        f.input.InjectFingerMove(0, start + c.drag);
        f.Frames(1);
        EXPECT_NEAR(p.panel->UnitInterval, c.power, 1e-4f) << c.drag.x << "," << c.drag.y;
        const Vec3 d = p.thrower->Direction();
        EXPECT_NEAR(Vec3::Distance(d, c.direction), 0, 1e-5f) << c.drag.x << "," << c.drag.y;
        const Vec3 facing = p.characterObject->transform().forward();
        // Facing goes by the sign of the drag's x. A vertical drag has none, so the character must
        // stay as it stood.
        if (c.facingX != 0) {
            EXPECT_NEAR(facing.x, c.facingX, 1e-5f);
        } else {
            EXPECT_NEAR(Vec3::Distance(facing, before), 0, 1e-5f)
                << "no facing from a vertical drag";
        }
        // The arrow's up axis is the aim.
        EXPECT_NEAR(Vec3::Distance(p.panel->GetForceDirection(), c.direction), 0, 1e-5f);
        f.input.InjectFingerUp(0, start + c.drag);
        f.Frames(1);
        EXPECT_NEAR(Vec3::Distance(p.ballBody->velocity(), c.direction * (10 * c.power)), 0, 1e-3f);
    }
}

// What a bot does: drag the fraction it wants of the full-power length along where it aims.
TEST_F(PlayerAimTest, ABotDragsAFractionOfTheFullPowerLength) {
    EXPECT_NEAR(player.thrower->FullPowerDragLength(), kFullDrag, 1e-3f);
    // Linear makes the power equal to the dragged fraction. Under the in-cubic ease half the
    // length would give 0.125 and end at the 0.22 floor.
    player.thrower->arrowFillEaseType = platform::tween::Ease::Linear;
    Down(start);
    Move(start + Vec2{0.6f, 0.8f} * (0.5f * player.thrower->FullPowerDragLength()));
    EXPECT_NEAR(Power(), 0.5f, 1e-5f);
    // The finger lifts at the start point, not where it was dragged to, and the throw still goes
    // along (0.6, 0.8) at half force: the aim of the last move counts and the lift position does
    // not re-aim.
    Up(start);
    EXPECT_NEAR(Vec3::Distance(Launch(), Vec3{0.6f, 0.8f, 0} * 5.0f), 0, 1e-3f);
}

// The full-power drag is a share of the screen's shorter side: in a landscape window 540 high
// (or a small portrait one) a drag that fits the window reaches full power, and a window resized
// mid-aim is measured at its new size.
TEST_F(PlayerAimTest, TheFullPowerDragFollowsTheScreensShorterSide) {
    struct Case {
        int width, height;
        float full;
    };
    auto& screen = world.Service<platform::camera::Screen>();
    // Each length is the shorter side / 1080 × 571.4: 540 gives 285.7 and 270 gives 142.9. The
    // last window is 2160 wide but 1080 high, so it keeps the whole length.
    for (const Case c : {Case{1080, 1920, kFullDrag}, Case{960, 540, kFullDrag * 0.5f},
                         Case{540, 960, kFullDrag * 0.5f}, Case{270, 480, kFullDrag * 0.25f},
                         Case{2160, 1080, kFullDrag}}) {
        screen.width = c.width;
        screen.height = c.height;
        EXPECT_NEAR(player.thrower->FullPowerDragLength(), c.full, 1e-3f)
            << c.width << "x" << c.height;
    }
    screen.width = 960;
    screen.height = 540;
    Down(start);
    Move(start + Vec2{0, 0.9f * kFullDrag * 0.5f});
    EXPECT_LT(Power(), 1.0f);
    Move(start + Vec2{0, kFullDrag * 0.5f});
    EXPECT_NEAR(Power(), 1.0f, 1e-5f)
        << "a drag of half the landscape window's height is full power";
    Up(start + Vec2{0, kFullDrag * 0.5f});
    EXPECT_NEAR(Launch().Magnitude(), 10.0f, 1e-3f);
}

TEST_F(PlayerAimTest, SlingshotAimsOppositeTheDrag) {
    player.thrower->useAsSlingshot = true;
    Down(start);
    Move(start + Vec2{0, 200});
    EXPECT_NEAR(Vec3::Distance(player.thrower->Direction(), {0, -1, 0}), 0, 1e-6f);
    // 200 of 571.4 pixels is 0.35, which eases to 0.043 and is raised to 0.22, so the throw is
    // weak; the check below asks just that it goes down.
    Up(start + Vec2{0, 200});
    EXPECT_LT(Launch().y, 0.0f);
}

TEST_F(PlayerAimTest, ADragShorterThanTheCullKeepsTheTouchDownAim) {
    player.thrower->dragDistanceMinCull = 50;
    Down(start);
    Move(start + Vec2{30, 0});
    EXPECT_FLOAT_EQ(Power(), 0.8f);
    EXPECT_EQ(player.thrower->Direction(), PlayerArrowThrower::kInitialDirection);
    Move(start + Vec2{1.1f * kFullDrag, 0});
    EXPECT_FLOAT_EQ(Power(), 1.0f);
}

TEST_F(PlayerAimTest, ASecondFingerNeitherAimsNorReleases) {
    player.thrower->dragDistanceMinCull = 5;
    int pressed = 0;
    player.thrower->onMouseDown.Add([&] { ++pressed; });
    Down(start, 0);
    // The first finger owns the aim until it lifts. Another finger going down raises no press, and
    // its lift below throws nothing.
    Down({100, 100}, 1);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(player.thrower->HeldFingerIndex(), 0);
    Up({100, 100}, 1);
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(player.thrower->IsAiming());
    Up(start, 0);
    EXPECT_EQ(released, 1);
}

TEST_F(PlayerAimTest, InputIsIgnoredUntilTheGameStartsAndWhileDisabled) {
    // A fixture of its own, because SetUp has already started the game for the member player.
    DodgeballFixture f;
    PlayerSide p = f.MakePlayer();
    f.Frames(1);
    f.input.InjectFingerDown(0, start);
    f.Frames(1);
    EXPECT_FALSE(p.thrower->IsAiming()) << "not started";
    f.input.InjectFingerUp(0, start);
    f.Frames(1);

    p.competitor->StartThrower();
    EXPECT_TRUE(p.thrower->IsGameStarted());
    p.thrower->SetEnabled(false);
    EXPECT_FALSE(p.thrower->IsListeningToInput());
    f.input.InjectFingerDown(0, start);
    f.Frames(1);
    EXPECT_FALSE(p.thrower->IsAiming()) << "disabled";
    f.input.InjectFingerUp(0, start);
    f.Frames(1);
    // Enabling again is enough: the game stays started through the disable, with no second call to
    // StartThrower.
    p.thrower->SetEnabled(true);
    EXPECT_TRUE(p.thrower->IsListeningToInput());
    f.input.InjectFingerDown(0, start);
    f.Frames(1);
    EXPECT_TRUE(p.thrower->IsAiming());
}

TEST_F(PlayerAimTest, DisablingMidDragLetsGoOfTheFinger) {
    Down(start);
    // Disabling has to drop the held finger at once, since its lift will not be heard. A finger
    // index left behind would keep later fingers out.
    player.thrower->SetEnabled(false);
    EXPECT_FALSE(player.thrower->IsAiming());
    Up(start);  // unheard while disabled
    player.thrower->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(released, 0) << "letting go on disable throws nothing";
    Down(start, 1);
    EXPECT_TRUE(player.thrower->IsAiming()) << "a new finger aims";
    Up(start, 1);
    EXPECT_EQ(released, 1);
}

TEST_F(PlayerAimTest, HidingTheThrowerObjectStopsItsInput) {
    player.competitor->SetThrowerObjectActive(false);
    EXPECT_FALSE(player.thrower->gameObject().activeSelf());
    Down(start);
    EXPECT_FALSE(player.thrower->IsAiming());
}

TEST_F(PlayerAimTest, AThrowWithoutABallStillVibrates) {
    player.thrower->RemoveThrowable();
    player.thrower->dragDistanceMinCull = 5;
    Down(start);
    // The vibration belongs to the lift of the aiming finger and onRelease to a ball leaving, so
    // here the first happens without the second.
    Up(start);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(haptics.Count(HapticFeedback::Vibrate), 1);
}

TEST_F(PlayerAimTest, EnforcedReleaseForgetsTheFingerWithoutThrowing) {
    Down(start);
    player.thrower->EnforceReleaseMouseInput();
    EXPECT_FALSE(player.thrower->IsAiming());
    Up(start);
    EXPECT_EQ(released, 0);
    player.thrower->ResetRatioValue();
    EXPECT_EQ(player.panel->PullArrowHeight(), 0.0f);
}

// World mode: both ends of the drag become points 10 m in front of the camera, and full power is
// distancePowerScaler / 200 metres.
TEST(PlayerAim, WorldModeMeasuresTheDragInTheWorld) {
    DodgeballFixture f;
    SceneObject& cam = f.world.CreateObject("Camera");
    // World mode needs a main camera, which this tag marks; the next test shows the drag ignored
    // without one.
    cam.SetTag(std::string(platform::camera::Camera::kMainCameraTag));
    cam.AddComponent<platform::camera::Camera>();
    PlayerSide p = f.MakePlayer();
    p.thrower->useUIOnly = false;
    p.thrower->distancePowerScaler = 400;  // full power at 2 m
    p.thrower->arrowFillEaseType = platform::tween::Ease::Linear;
    f.Frames(1);
    p.thrower->GameStart();
    const Vec2 start{540, 600};
    const Vec3 a = *p.thrower->screenDepth.Convert(f.world, start);
    const Vec3 b = *p.thrower->screenDepth.Convert(f.world, start + Vec2{100, 0});
    const float metres = Vec3::Distance(a, b);
    // The length must lie between 0.22 × 2 m and 2 m. Below that the least power would hide the
    // measured one, and above it the clamp at full power would.
    ASSERT_GT(metres, 0.44f);
    ASSERT_LT(metres, 2.0f);
    f.input.InjectFingerDown(0, start);
    f.Frames(1);
    f.input.InjectFingerMove(0, start + Vec2{100, 0});
    f.Frames(1);
    EXPECT_NEAR(p.panel->UnitInterval, metres / 2.0f, 1e-4f);
    EXPECT_NEAR(p.thrower->Direction().x, 1, 1e-4f);
}

TEST_F(PlayerAimTest, WorldModeWithoutACameraLeavesTheAim) {
    player.thrower->useUIOnly = false;
    Down(start);
    // No camera means no world points and so no drag to measure; 300 pixels change nothing and the
    // touch-down power stays.
    Move(start + Vec2{300, 0});
    EXPECT_FLOAT_EQ(Power(), 0.8f);
}

// ---- the wall's burst ----

TEST_F(ThrowerTest, AWallPlaysItsBurstWhereATaggedBallStrikes) {
    SceneObject& wall = world.CreateObject("Wall");
    wall.SetLayer(physics3d::layers::kWall);
    auto& burst = wall.AddComponent<WallThrowableEnterPlayParticle>();
    SceneObject& fx = world.CreateObject("Burst");
    auto& particles = fx.AddComponent<platform::particles::ParticleSystem>();
    particles.main.playOnAwake = false;
    particles.Stop();
    burst.particle = &particles;
    burst.ballTag = "Ball";

    // One contact point, lent to both collisions as a pointer and a count, so it has to outlive
    // both calls.
    physics3d::ContactPoint point{.point = {1, 2, 3}};
    physics3d::Collision untagged = ContactWith(*player.root);
    untagged.contacts = {&point, 1};
    burst.OnCollisionEnter(untagged);
    EXPECT_FALSE(particles.isPlaying());

    physics3d::Collision ball = ContactWith(enemy.ball->gameObject());
    ball.contacts = {&point, 1};
    burst.OnCollisionEnter(ball);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(fx.transform().position(), (Vec3{1, 2, 3}));

    // Set again just before the call, so the change to the default layer is seen to come from
    // setlayer.
    wall.SetLayer(physics3d::layers::kWall);
    burst.setlayer();
    EXPECT_EQ(wall.layer(), physics3d::layers::kDefault);
}

}  // namespace
}  // namespace breakroom::game::testing
