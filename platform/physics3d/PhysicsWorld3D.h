#pragma once
// PhysicsWorld3D: the 3D physics of one World, on Bullet. Get it with
// world.Service<PhysicsWorld3D>(); bodies, colliders and joints join it when enabled and leave
// when disabled. It steps in the frame loop's fixed steps (World::Step, OnFixedStep), one
// simulation step of the fixed step each (Time::fixedDeltaTime, 1/50 s by default):
//
//   1. kinematic bodies and static colliders take their transforms' poses; dynamic bodies
//      whose transform was moved by hand are teleported there
//   2. one Bullet step
//   3. dynamic bodies write their poses back to their transforms
//   4. contact reports (see ContactListener3D.h)
//
// The same world, set up the same way and stepped the same number of times with the same
// fixed step, gives the same poses: the simulation keeps to the order things were added in.
// Steady-state steps reuse their contact buffers and allocate nothing of their own.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics3d/Collision.h"
#include "platform/physics3d/Layers.h"

class btCollisionObject;

namespace breakroom::platform::physics3d {

using engine::Quat;
using engine::Vec3;

class Collider;
class Rigidbody;
class BallJoint;

class PhysicsWorld3D final : public engine::WorldService {
public:
    explicit PhysicsWorld3D(engine::World& world);
    ~PhysicsWorld3D() override;

    engine::World& world() const { return _world; }

    // Metres per second squared; (0, -9.81, 0) by default.
    Vec3 gravity() const { return _gravity; }
    void SetGravity(Vec3 g);
    // Whether queries report trigger colliders when asked to follow the global setting.
    bool queriesHitTriggers = true;

    // The collision matrix: whether colliders on the two layers collide (and report).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Keeps two colliders from colliding with each other (both must be enabled; the setting
    // ends when either is disabled).
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    // The nearest collider a ray from `origin` along `direction` meets within `maxDistance`.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest collider a sphere of `radius` meets when swept from `origin` along
    // `direction`; colliders it already overlaps at the start are not reported.
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                    float maxDistance = std::numeric_limits<float>::infinity(),
                    LayerMask layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider that touches or lies inside the sphere, in the order they were enabled.
    // Fills `out` (cleared first) and returns the count; the vector keeps its capacity.
    int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                      LayerMask layerMask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> OverlapSphere(
        Vec3 center, float radius, LayerMask layerMask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // One simulation step of `seconds` (the frame loop calls this with the fixed step).
    void Simulate(float seconds);
    // Builds whatever was added or changed since the last step (queries do this themselves).
    void SyncStructure();

    std::int64_t stepCount() const { return _stepCount; }
    std::size_t bodyCount() const { return _bodies.size(); }
    std::size_t colliderCount() const { return _colliders.size(); }

    void OnFixedStep(float fixedDeltaTime) override { Simulate(fixedDeltaTime); }

    // Moves a swept capsule (a character controller) as far as it can go along `motion`;
    // for CharacterController. Returns the fraction of the motion free and the blocking hit.
    bool SweepController(const Collider& self, Vec3 from, Vec3 motion, float radius,
                         float halfSegment, LayerMask mask, RaycastHit& hit, float& fraction);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class BallJoint;
    struct Impl;
    struct PairRecord;

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(BallJoint& j);
    void Remove(BallJoint& j);
    void MarkStructureDirty() { _structureDirty = true; }

    void BuildCollider(Collider& c);
    void BuildBody(Rigidbody& b);
    void BuildJoint(BallJoint& j);
    void SwitchKind(Rigidbody& b);
    static btCollisionObject* ObjectOf(Collider& c);
    void ApplyIgnores(const Collider* c, const Rigidbody* b);
    void DetachCollider(Collider& c);
    void DetachBody(Rigidbody& b);
    void DetachJoint(BallJoint& j);
    void SyncPosesIn(float dt);
    void SyncPosesOut();
    void ReserveContacts();
    void GatherContacts();
    void DeliverContacts();
    void DropPairsOf(const Collider& c);
    static void RefreshListeners(Collider& self);
    // Calls fn on each listening component of the collider's object and its body's object
    // that is alive on an active object, until the collider leaves.
    template <typename Fn>
    static void ForEachListener(Collider& self, Fn&& fn);
    bool PairAllowed(const btCollisionObject& a, const btCollisionObject& b) const;
    bool LayersCollide(int a, int b) const { return (_matrix[a] >> b & 1u) != 0; }
    Collider* ColliderOf(const btCollisionObject& o, int childIndex) const;
    bool HitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    engine::World& _world;
    std::unique_ptr<Impl> _impl;
    Vec3 _gravity{0, -9.81f, 0};
    std::uint32_t _matrix[kLayerCount];
    std::vector<Collider*> _colliders;  // in the order they were enabled
    std::vector<Rigidbody*> _bodies;
    std::vector<BallJoint*> _joints;
    struct IgnoredPair {
        Collider* a;
        Collider* b;
    };
    std::vector<IgnoredPair> _ignored;
    bool _structureDirty = false;
    std::int64_t _stepCount = 0;
    float _lastStep = 0.02f;
    bool _delivering = false;
    std::size_t _reservedFor = static_cast<std::size_t>(-1);  // colliders the buffers fit
};

}  // namespace breakroom::platform::physics3d
