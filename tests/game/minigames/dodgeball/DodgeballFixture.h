/*
 * Builds a small playable match in memory and hands out pointers to its parts. The constructor
 * prepares the world, the tweens, the floor and the figure and skin that both sides share;
 * MakePlayer and MakeEnemy then put a side together from MakeBall, MakeBody and their own thrower
 * parts. The objects live in the fixture's world, so the pointers in a side are good only while
 * the fixture exists. Tests move time with Frames, in steps of 0.02 s unless told otherwise, and
 * can still change fields between building a side and its first frame.
 */
#pragma once
// Test helpers: a world with a floor, physics, and the dodgeball's two sides built the way a
// match scene lays them out:
//
//   Player   PlayerCompetitor
//     Character   Character, CharacterAnimator (figure model), CharacterController, PlayerHook,
//                 HeadTrackAction, HandReachAction, a MeshRenderer that flashes
//     Puppet      Puppet (twelve muscles on the Ragdoll layer)
//     Holder      PositionConstraint (disabled until the competitor aims)
//     Thrower     PlayerArrowThrower
//       Arrow     ArrowWorldPanel with "Direction" and the rectangle "Pull"
//   PlayerBall    Rigidbody, SphereCollider, Throwable, BoneStimulationEffect, HighlightEffect,
//                 CameraImpulseSource
//
// and the enemy the same with an EnemyCompetitor, an EnemyThrower and a "Brain" object holding
// the EnemyBrain. Each side is built inactive and switched on at the end, so that every field is
// set before the components wake.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/minigames/dodgeball/ArrowWorldPanel.h"
#include "game/minigames/dodgeball/EnemyBrain.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/EnemyThrower.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/dodgeball/Throwable.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterAnimator.h"
#include "platform/character/FigureModel.h"
#include "platform/character/HandReachAction.h"
#include "platform/character/HeadTrackAction.h"
#include "platform/character/PlayerHook.h"
#include "platform/character/Puppet.h"
#include "platform/effects/BoneStimulationEffect.h"
#include "platform/effects/HighlightEffect.h"
#include "platform/engine/World.h"
#include "platform/haptics/HapticsService.h"
#include "platform/input/Input.h"
#include "platform/physics3d/CharacterController.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/PositionConstraint.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRunner.h"

namespace breakroom::game::testing {

namespace engine = platform::engine;
namespace physics3d = platform::physics3d;
namespace character = platform::character;

using engine::Quat;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Runs a function in its Update, for work that must happen inside a frame.
class FrameHook : public engine::Component {
public:
    // May stay empty, in which case Update does nothing. It runs on each frame, so a one-time
    // action has to guard itself.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
};

// The parts common to both sides, filled in by MakeBall and MakeBody. The pointers do not own what
// they point to.
struct Side {
    SceneObject* root = nullptr;
    SceneObject* characterObject = nullptr;
    character::Character* character = nullptr;
    character::Puppet* puppet = nullptr;
    physics3d::PositionConstraint* pin = nullptr;
    character::HandReachAction* hitHand = nullptr;
    character::HeadTrackAction* headTrack = nullptr;
    platform::render::MeshRenderer* renderer = nullptr;
    Throwable* ball = nullptr;
    physics3d::Rigidbody* ballBody = nullptr;
};

struct PlayerSide : Side {
    PlayerCompetitor* competitor = nullptr;
    PlayerArrowThrower* thrower = nullptr;
    ArrowWorldPanel* panel = nullptr;
    SceneObject* direction = nullptr;
    SceneObject* pull = nullptr;
};

struct EnemySide : Side {
    EnemyCompetitor* competitor = nullptr;
    EnemyThrower* thrower = nullptr;
    EnemyBrain* brain = nullptr;
    // Stands on its own in the world, not under the enemy's root, so moving the enemy does not
    // move it.
    SceneObject* aimPoint = nullptr;
};

struct DodgeballFixture {
    // The tests' frame counts rest on this step: 0.3 s of flash, for example, is 15 frames.
    // Changing it would shift them all.
    static constexpr float kFrame = 0.02f;

    // Must stay the first member, because members are initialised in the order declared and the
    // references below are taken from it.
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    physics3d::PhysicsWorld3D& physics = world.Service<physics3d::PhysicsWorld3D>();
    platform::input::Input& input = world.Service<platform::input::Input>();
    platform::haptics::HapticsService& haptics = world.Service<platform::haptics::HapticsService>();
    engine::ObjectTemplate& figure;
    platform::render::Material& skin;

    DodgeballFixture()
        : figure(world.resources.Add(character::MakeFigureTemplate("Figure"))),
          skin(world.resources.Emplace<platform::render::Material>("Skin")) {
        // The flashes are timed by tweens, so the runner is set up before any side is built.
        world.Service<platform::tween::TweenRunner>().Init();
        SceneObject& floor = world.CreateObject("Floor");
        floor.SetLayer(physics3d::layers::kGround);
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height at which
        // both sides stand by default.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<physics3d::BoxCollider>().size = {60, 1, 60};
        // A dark colour that is not white and differs in each channel, so a flash and the return
        // to the skin's own colour can both be told apart from it.
        skin.SetColor(BaseCompetitor::EmissionColorID(), engine::Color{0.1f, 0.2f, 0.3f, 1});
    }

    void Frames(int n, float dt = kFrame) { world.StepFrames(n, dt); }

    // A ball resting (kinematic, no gravity) at `at`.
    void MakeBall(Side& side, const std::string& name, Vec3 at) {
        SceneObject& o = world.CreateObject(name);
        // The ball stays inactive until its fields are set, so Throwable does not wake without its
        // body and stimulator.
        o.SetActive(false);
        o.SetTag("Ball");
        o.SetLayer(physics3d::layers::kBall);
        o.transform().SetPosition(at);
        side.ballBody = &o.AddComponent<physics3d::Rigidbody>();
        side.ballBody->useGravity = false;
        side.ballBody->isKinematic = true;
        // A dodgeball bounces: contacts are judged by its speed after the impact.
        auto& shape = o.AddComponent<physics3d::SphereCollider>();
        shape.radius = 0.12f;
        // Full bounce keeps the ball's speed after an impact, which would otherwise drop below the
        // minimum of 2 set further down and make a real hit look like a weak touch.
        shape.bounciness = 1;
        side.ball = &o.AddComponent<Throwable>();
        side.ball->Body = side.ballBody;
        side.ball->minimumCollisionMagnitude = 2.0f;
        side.ball->stimulatorActiveTime = 0.1f;
        auto& jiggle = o.AddComponent<platform::effects::BoneStimulationEffect>();
        // Off at the start, so a test that finds it running knows that a contact switched it on.
        jiggle.SetEnabled(false);
        side.ball->stimulator = &jiggle;
        o.AddComponent<platform::effects::HighlightEffect>();
        o.AddComponent<platform::camera::CameraImpulseSource>();
        o.SetActive(true);
    }

    // The character, ragdoll, pin and flash renderer under `side.root` (inactive).
    void MakeBody(Side& side, BaseCompetitor& competitor, Vec3 at, bool player) {
        // The caller must have created the root and switched it off already; what is made under it
        // then stays asleep until the caller switches the root on.
        side.root->transform().SetPosition(at);
        SceneObject& c = world.CreateObject("Character", side.root);
        side.characterObject = &c;
        c.SetLayer(physics3d::layers::kCharacter);
        auto& animator = c.AddComponent<character::CharacterAnimator>();
        animator.models = {&figure};
        c.AddComponent<physics3d::CharacterController>();
        side.character = &c.AddComponent<character::Character>();
        if (player)
            c.AddComponent<character::PlayerHook>();
        side.headTrack = &c.AddComponent<character::HeadTrackAction>();
        side.headTrack->animator = &animator;
        side.hitHand = &c.AddComponent<character::HandReachAction>();
        side.hitHand->animator = &animator;
        SceneObject& look = world.CreateObject("Look", &c);
        side.renderer = &look.AddComponent<platform::render::MeshRenderer>();
        side.renderer->SetSharedMaterial(&skin);

        SceneObject& p = world.CreateObject("Puppet", side.root);
        side.puppet = &p.AddComponent<character::Puppet>();
        // The puppet's muscles follow the animated character, so the character object has to exist
        // before the puppet is set up.
        side.puppet->targetRoot = &c;

        SceneObject& holder = world.CreateObject("Holder", side.root);
        side.pin = &holder.AddComponent<physics3d::PositionConstraint>();
        side.pin->SetEnabled(false);

        competitor.ragdoll = side.puppet;
        // With three hit points and hits of 1, the third accepted hit is the knock-out.
        competitor.maxHealth = 3;
        // The grace and the three pulses go together: 0.3 s over 3 loops gives 0.1 s for each
        // pulse.
        competitor.hitGraceTime = 0.3f;
        competitor.hitColorTweenLoops = 3;
        // The same skin the renderer draws with, so tests can tell a flash's copy from the
        // original by address.
        competitor.materialReference = &skin;
        competitor.positionConstraint = side.pin;
        competitor.hitHandAction = side.hitHand;
        competitor.headTrackAction = side.headTrack;
        competitor.renderers = {side.renderer};
        // The radius is small next to the distances at which the knock-out tests place their
        // boxes, so one blast cannot reach the other's boxes.
        competitor.originRadius = 2.0f;
        competitor.originForce = 400.0f;
    }

    PlayerSide MakePlayer(Vec3 at = {0, 0, 0}) {
        PlayerSide s;
        // The ball is a separate object in the world, not a child of the player, so switching the
        // player's root off leaves it alone.
        MakeBall(s, "PlayerBall", at + Vec3{0.3f, 1.2f, 0.6f});
        s.root = &world.CreateObject("Player");
        s.root->SetActive(false);
        s.competitor = &s.root->AddComponent<PlayerCompetitor>();
        MakeBody(s, *s.competitor, at, true);

        SceneObject& t = world.CreateObject("Thrower", s.root);
        s.thrower = &t.AddComponent<PlayerArrowThrower>();
        s.thrower->maxThrowForce = 10.0f;
        s.thrower->targetThrowable = s.ball;
        SceneObject& arrow = world.CreateObject("Arrow", &t);
        s.panel = &arrow.AddComponent<ArrowWorldPanel>();
        s.direction = &world.CreateObject("Direction", &arrow);
        s.pull = &world.CreateUIObject("Pull", &arrow);
        // The arrow starts with a height of 0, so a height above 0 can only come from an aim.
        s.pull->rectTransform()->SetSizeDelta({20, 0});
        s.panel->ArrowDirectionTransform = s.direction;
        s.panel->pullArrowTransform = s.pull;
        s.thrower->arrowPanel = s.panel;
        s.competitor->thrower = s.thrower;

        // Switched on last, when the thrower, ball and panel are all linked, as the components
        // wake at this point.
        s.root->SetActive(true);
        return s;
    }

    // The enemy faces the player along -Z; its brain's object starts inactive, as in the
    // enemy templates.
    EnemySide MakeEnemy(Vec3 at = {0, 0, 8}) {
        EnemySide s;
        // The ball hangs 0.6 in front of the enemy on the player's side: with the default position
        // it is at z = 8 - 0.6 = 7.4.
        MakeBall(s, "EnemyBall", at + Vec3{0, 1.2f, -0.6f});
        s.root = &world.CreateObject("Enemy");
        s.root->SetActive(false);
        s.competitor = &s.root->AddComponent<EnemyCompetitor>();
        MakeBody(s, *s.competitor, at, false);
        s.aimPoint = &world.CreateObject("AimPoint");
        s.aimPoint->transform().SetPosition(at + Vec3{1, 0, 0});

        SceneObject& t = world.CreateObject("Thrower", s.root);
        s.thrower = &t.AddComponent<EnemyThrower>();
        s.thrower->maxThrowForce = 10.0f;
        s.competitor->thrower = s.thrower;

        SceneObject& b = world.CreateObject("Brain", s.root);
        s.brain = &b.AddComponent<EnemyBrain>();
        s.brain->enemyMaxThrowForce = 10.0f;
        // Its own flag is off, so the brain stays asleep when the root is switched on below; tests
        // wake it with SetBrainActive.
        b.SetActive(false);
        s.competitor->brain = s.brain;
        // A dodge is refused for 0.5 s, or 25 frames, after a throw.
        s.competitor->teleportCooldownTime = 0.5f;

        s.root->SetActive(true);
        // The enemy gets its ball through this call once its components are awake, unlike the
        // player, whose thrower has its ball set beforehand.
        s.competitor->ProvideThrowable(s.ball);
        return s;
    }

    // A contact report from the ball's side against `other`.
    static physics3d::Collision ContactWith(SceneObject& other) {
        // Only the object that was hit is filled in; the other fields keep their defaults, so this
        // suits only checks that look at who was hit.
        physics3d::Collision c;
        c.gameObject = &other;
        return c;
    }
};

}  // namespace breakroom::game::testing
