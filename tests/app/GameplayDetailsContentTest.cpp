// The minigames' small gameplay details where the player meets them: the bomb's LED that
// blinks at uneven moments until the bomb is defused, the mug beside the bomb that the blast
// throws up and that shatters on the desk, the camera that takes over at the blast and
// follows the flying casing, and the smoke that keeps above it; the Staple Stack's streak
// label, up from the third staple in a row until a miss.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/PlayTarget.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/dodgeball/SoloVirtualCameraController.h"
#include "game/minigames/staplestack/StapleStackGame.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraComposer.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/effects/FractureOnImpact.h"
#include "platform/engine/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/vscript/Actions.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using namespace platform;

struct GameplayDetails : testing::GameWorldTest {
    engine::SceneObject* Load(const std::string& minigame, const std::string& level) {
        auto target = FindPlayTarget(*world, minigame);
        EXPECT_TRUE(target) << target.ErrorMessage();
        if (!target || !LoadPlayTarget(*world, *target))
            return nullptr;
        world->StepFrames(30, kFrame);
        return world->FindObject(level);
    }
};

TEST_F(GameplayDetails, TheBombsLedBlinksAtUnevenMomentsUntilTheBombIsDefused) {
    engine::SceneObject* level = Load("bomb", "BombLevel");
    ASSERT_NE(level, nullptr);
    engine::SceneObject* led = level->Find("Bomb/LED");
    engine::SceneObject* blinker = level->Find("Blinker");
    ASSERT_NE(led, nullptr);
    ASSERT_NE(blinker, nullptr);

    // Over a few seconds the light goes out and comes back several times, not on a beat.
    int offs = 0;
    int onFrames = 0;
    std::vector<int> gaps;
    int lastOff = -1;
    bool wasOn = led->activeSelf();
    for (int frame = 0; frame < 300; ++frame) {
        world->Step(kFrame);
        const bool on = led->activeSelf();
        onFrames += on ? 1 : 0;
        if (wasOn && !on) {
            ++offs;
            if (lastOff >= 0)
                gaps.push_back(frame - lastOff);
            lastOff = frame;
        }
        wasOn = on;
    }
    EXPECT_GE(offs, 3) << "the LED blinks";
    EXPECT_GT(onFrames, 150) << "and is lit most of the time";
    ASSERT_GE(gaps.size(), 2u);
    bool uneven = false;
    for (int gap : gaps)
        uneven = uneven || std::abs(gap - gaps.front()) > 2;
    EXPECT_TRUE(uneven) << "the waits between blinks are drawn at random";

    level->Find("Rules")->GetComponent<game::BombMinigame>()->Defuse();
    world->Step(kFrame);
    EXPECT_EQ(blinker->GetComponent<vscript::Actions>(), nullptr)
        << "the defused bomb's blinker is taken apart";
    for (int frame = 0; frame < 180; ++frame) {
        world->Step(kFrame);
        ASSERT_FALSE(led->activeSelf())
            << "a defused bomb's LED stays dark (frame " << frame << ")";
    }
}

TEST_F(GameplayDetails, TheBlastShattersTheMugAndACameraFollowsTheFlyingCasing) {
    engine::SceneObject* level = Load("bomb", "BombLevel");
    ASSERT_NE(level, nullptr);
    engine::SceneObject* mug = level->Find("Mug");
    engine::SceneObject* casing = level->Find("Bomb/Shell/Casing");
    engine::SceneObject* blastCamera = level->Find("Blast Camera");
    ASSERT_NE(mug, nullptr);
    ASSERT_NE(casing, nullptr);
    ASSERT_NE(blastCamera, nullptr);
    auto* fracture = mug->GetComponent<effects::FractureOnImpact>();
    ASSERT_NE(fracture, nullptr);
    auto& rig = world->Service<camera::CameraRig>();
    auto* blast = blastCamera->GetComponent<camera::VirtualCamera>();
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(blast->composer(), nullptr);
    EXPECT_NE(rig.FindLiveCamera(), blast) << "the play is filmed by the gameplay camera";

    // The mug stands on the desk through the play: a tap or a shake does not break it.
    world->StepFrames(120, kFrame);
    EXPECT_FALSE(fracture->fractured());

    level->Find("Rules")->GetComponent<game::BombMinigame>()->Explode();
    EXPECT_EQ(rig.soloCamera(), blast) << "the blast camera takes over";
    world->StepFrames(150, kFrame);

    EXPECT_TRUE(fracture->fractured()) << "the thrown mug shatters when it comes down";
    EXPECT_FALSE(fracture->pieces().empty());
    EXPECT_FALSE(mug->GetComponent<render::MeshRenderer>()->enabled()) << "only its pieces show";

    // The casing smoulders where it lands: the smoke keeps above it, upright as it tumbles.
    engine::SceneObject* smoulder = level->Find("Smoulder");
    ASSERT_NE(smoulder, nullptr);
    EXPECT_GT(smoulder->GetComponent<particles::ParticleSystem>()->particleCount(), 0);
    const engine::Vec3 above = smoulder->transform().position() - casing->transform().position();
    EXPECT_NEAR(above.x, 0, 1e-4f);
    EXPECT_NEAR(above.y, 0.3f, 1e-4f);
    EXPECT_NEAR(above.z, 0, 1e-4f);

    // Once the blend is over the casing sits where the composer puts it, below the middle.
    camera::Camera* shown = camera::Camera::main(*world);
    ASSERT_NE(shown, nullptr);
    const engine::Vec3 at = shown->WorldToViewportPoint(casing->transform().position());
    const engine::Vec2 wanted = blastCamera->GetComponent<camera::CameraComposer>()->screenPosition;
    EXPECT_LT(wanted.y, 0.48f);
    EXPECT_NEAR(at.x, wanted.x, 0.04f);
    EXPECT_NEAR(at.y, wanted.y, 0.04f);
}

TEST_F(GameplayDetails, ThreeStaplesInARowPutTheStreakUpAndAMissTakesItDown) {
    engine::SceneObject* level = Load("staple-stack", "StapleStackLevel");
    ASSERT_NE(level, nullptr);
    auto* game = level->Find("Game")->GetComponent<game::StapleStackGame>();
    engine::SceneObject* streak = level->Find("Hud/Streak");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(streak, nullptr);
    // Drops the held staple once it swings over the stack's middle (or well off it) and waits
    // until the next one hangs on the arm.
    auto drop = [&](bool onTheStack) {
        ASSERT_TRUE(StepUntil(
            [&] {
                const float off = std::abs(game->HeldOffset());
                return game->CanDrop() && (onTheStack ? off < 0.03f : off > 0.3f);
            },
            5));
        const int landed = game->Landed();
        game->Drop();
        ASSERT_TRUE(StepUntil([&] { return game->CanDrop(); }, 3));
        EXPECT_EQ(game->Landed(), landed + (onTheStack ? 1 : 0));
    };

    drop(true);
    drop(true);
    EXPECT_FALSE(streak->activeSelf()) << "two in a row are not a streak yet";
    drop(true);
    EXPECT_TRUE(streak->activeSelf()) << "the third in a row is";
    EXPECT_EQ(streak->GetComponent<ui::Text>()->text, "On a roll!");
    drop(true);
    EXPECT_TRUE(streak->activeSelf());
    drop(false);
    EXPECT_FALSE(streak->activeSelf()) << "a miss ends the streak";
    drop(true);
    EXPECT_FALSE(streak->activeSelf()) << "and the count starts again";
    drop(true);
    drop(true);
    EXPECT_TRUE(streak->activeSelf());

    game->EndRound();
    ASSERT_TRUE(StepUntil([&] { return game->IsOver(); }, 2));
    world->StepFrames(5, kFrame);
    EXPECT_FALSE(streak->activeSelf()) << "the result takes it down";
}

}  // namespace
}  // namespace breakroom::app
