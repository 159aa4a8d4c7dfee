/*
 * Builds the world that the character tests run in and assembles characters on request. The
 * constructor prepares two figure templates and a floor; Competitor then puts together objects and
 * components in the order they depend on each other, and Steps moves the world on in fixed steps.
 */
#pragma once
// Test helpers: a world with a floor and a competitor-like character: a root with a
// "Character" child (Character, CharacterAnimator wearing figure models, CharacterController)
// and a "Puppet" child whose ragdoll follows it.

#include <gtest/gtest.h>

#include "platform/character/Character.h"
#include "platform/character/CharacterAnimator.h"
#include "platform/character/FigureModel.h"
#include "platform/character/Puppet.h"
#include "platform/engine/World.h"
#include "platform/physics3d/CharacterController.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"

namespace breakroom::platform::character::testing {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

// The world must stay the first member: the other references are initialised from it, and it is
// destroyed after them.
struct CharacterFixture {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    physics3d::PhysicsWorld3D& physics = world.Service<physics3d::PhysicsWorld3D>();
    engine::ObjectTemplate& tall;
    engine::ObjectTemplate& small;
    // Fifty steps make one second.
    static constexpr float kStep = 0.02f;

    CharacterFixture()
        : tall(world.resources.Add(MakeFigureTemplate("Tall", {.height = 1.8f}))),
          small(world.resources.Add(MakeFigureTemplate("Small", {.height = 1.2f}))) {
        SceneObject& floor = world.CreateObject("Floor");
        floor.SetLayer(physics3d::layers::kGround);
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the characters
        // stand.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<physics3d::BoxCollider>().size = {40, 1, 40};
    }

    // Plain pointers to things the world owns, valid only while those objects live. The puppet is
    // null when none was asked for.
    struct Rig {
        SceneObject* root;
        SceneObject* characterObject;
        Character* character;
        CharacterAnimator* animator;
        Puppet* puppet;
    };
    // A competitor standing at `at`; `withPuppet` adds the ragdoll.
    Rig Competitor(Vec3 at = {}, bool withPuppet = true) {
        Rig r{};
        r.root = &world.CreateObject("Competitor");
        r.root->transform().SetPosition(at);
        r.characterObject = &world.CreateObject("Character", r.root);
        r.characterObject->SetLayer(physics3d::layers::kCharacter);
        r.animator = &r.characterObject->AddComponent<CharacterAnimator>();
        // Index 0 is the tall figure and 1 the small one. The list must be set before EnsureModel,
        // which lets tests reach the bones without taking a step.
        r.animator->models = {&tall, &small};
        r.animator->EnsureModel();
        r.characterObject->AddComponent<physics3d::CharacterController>();
        r.character = &r.characterObject->AddComponent<Character>();
        if (withPuppet) {
            SceneObject& p = world.CreateObject("Puppet", r.root);
            r.puppet = &p.AddComponent<Puppet>();
            // The target is set first, so that Build has a character to work from.
            r.puppet->targetRoot = r.characterObject;
            r.puppet->Build();
        }
        return r;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kStep);
    }
};

}  // namespace breakroom::platform::character::testing
