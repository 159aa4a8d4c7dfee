#pragma once
// PhysicsWorld2D: the 2D physics of one World, on Box2D (this module is the only one that
// includes it). Get it with world.Service<PhysicsWorld2D>(); bodies, colliders and joints join
// it when enabled and leave when disabled. It steps in the frame loop's fixed steps
// (World::Step, OnFixedStep), one simulation step of the fixed step each:
//
//   1. what was added or changed is built; kinematic and static bodies take their transforms'
//      poses, dynamic bodies whose transform was moved by hand are teleported there
//   2. one Box2D step; frozen axes are held
//   3. dynamic and kinematic bodies write their poses back to their transforms
//   4. contact reports (see ContactListener2D.h)
//
// The same world, set up the same way and stepped the same number of times with the same
// fixed step, gives the same poses and the same reports. Steady steps allocate nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics2d/Collision2D.h"

class b2Body;
class b2Fixture;
class b2Contact;

namespace breakroom::platform::physics2d {

using engine::LayerMask;
using engine::Vec2;

class Collider2D;
class Rigidbody2D;
class RelativeJoint2D;

class PhysicsWorld2D final : public engine::WorldService {
public:
    explicit PhysicsWorld2D(engine::World& world);
    ~PhysicsWorld2D() override;

    engine::World& world() const { return _world; }

    // Metres per second squared; (0, -9.81) by default.
    Vec2 gravity() const { return _gravity; }
    void SetGravity(Vec2 g);
    // Whether line casts report trigger colliders.
    bool queriesHitTriggers = true;
    // Box2D's solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;

    // The collision matrix: whether colliders on the two layers collide (and report).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // The first collider on the segment from `start` to `end` (in `layerMask`); an empty hit
    // when there is none, when the segment has no length or is not finite.
    RaycastHit2D Linecast(Vec2 start, Vec2 end,
                          LayerMask layerMask = engine::kDefaultRaycastLayers);
    // The first collider a ray meets within `distance` metres.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                         LayerMask layerMask = engine::kDefaultRaycastLayers);

    // One simulation step of `seconds` (the frame loop calls this with the fixed step).
    void Simulate(float seconds);
    // Builds whatever was added or changed since the last step (queries do this themselves).
    void SyncStructure();

    std::int64_t stepCount() const { return _stepCount; }
    std::size_t bodyCount() const { return _bodies.size(); }
    std::size_t colliderCount() const { return _colliders.size(); }
    // Contacts touching after the last step (collisions and trigger overlaps).
    std::size_t contactCount() const;

    void OnFixedStep(float fixedDeltaTime) override { Simulate(fixedDeltaTime); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class RelativeJoint2D;
    struct Impl;
    struct Pair;
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Add(Rigidbody2D& b);
    void Remove(Rigidbody2D& b);
    void Add(RelativeJoint2D& j);
    void Remove(RelativeJoint2D& j);
    void MarkStructureDirty() { _structureDirty = true; }

    void BuildBody(Rigidbody2D& b);
    void ApplyBodyProperties(Rigidbody2D& b);
    void ApplyMass(Rigidbody2D& b);
    void BuildCollider(Collider2D& c);
    void BuildJoint(RelativeJoint2D& j);
    void DetachCollider(Collider2D& c);
    void DetachBody(Rigidbody2D& b);
    void DetachJoint(RelativeJoint2D& j);
    void SyncPosesIn(float dt);
    void HoldFrozenAxes();
    void SyncPosesOut();
    void DeliverContacts();
    void Report(Pair& p, Phase phase);
    void ReportSide(Pair& p, Phase phase, bool sideA);
    static void RefreshListeners(Collider2D& c);
    bool ShouldCollide(const b2Fixture& a, const b2Fixture& b) const;
    bool LayersCollide(int a, int b) const { return (_matrix[a] >> b & 1u) != 0; }
    void Refilter();

    engine::World& _world;
    std::unique_ptr<Impl> _impl;
    Vec2 _gravity{0, -9.81f};
    std::uint32_t _matrix[engine::kLayerCount];
    std::vector<Collider2D*> _colliders;  // in the order they were enabled
    std::vector<Rigidbody2D*> _bodies;
    std::vector<RelativeJoint2D*> _joints;
    std::uint32_t _nextColliderId = 1;
    bool _structureDirty = false;
    bool _stepping = false;
    std::int64_t _stepCount = 0;
    float _lastStep = 0.02f;
};

}  // namespace breakroom::platform::physics2d
