// One fixed step of a dodgeball-like scene: a court (floor and four walls), two competitors
// with their ragdoll puppets (12 muscles each) and bouncing balls, 40 bodies in all for /40.
//
//   BM_Physics3DStep/N        our physics step (PhysicsWorld3D::Simulate: poses in, the
//                             Bullet step, poses out, contact reports). Counters: the same
//                             scene stepped with Bullet alone the same number of steps from
//                             the same start (bullet_us), overhead_ratio (ours / Bullet's) and
//                             what our step allocates (bench/common's FrameAllocations, each
//                             step a steady frame).
//   BM_Physics3DStepBullet/N  that Bullet-alone step on its own line.
//   BM_Physics3DFrame/N       a whole frame of the world (one fixed step with the puppets
//                             following their animated characters, animation, posing).
//   BM_CharacterSweep         one CharacterController::Move of a competitor walking among its
//                             own ragdoll's colliders (which never block it), in circles.
// Every run takes 50 untimed steps from a fresh scene (buffers grow to their size, the
// ragdolls fall), then the same number of timed ones, so all lines see the same stretch of
// simulation (balls flying, ragdolls falling and settling). Allocations are counted by
// bench/common (allocs_per_frame, where a "frame" is one step, or one Move of the sweep line).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/common/SteadyFrames.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterAnimator.h"
#include "platform/character/FigureModel.h"
#include "platform/character/Puppet.h"
#include "platform/engine/World.h"
#include "platform/physics3d/BallJoint.h"
#include "platform/physics3d/CharacterController.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"

namespace {

using namespace breakroom::platform;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr int kSteps = 1500;  // 30 s of simulated time per run
constexpr int kRagdollBodies = 2 * character::kMuscleCount;

struct Scene {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    physics3d::PhysicsWorld3D& physics = world.Service<physics3d::PhysicsWorld3D>();
    std::vector<character::Puppet*> puppets;
    std::vector<physics3d::CharacterController*> controllers;

    explicit Scene(int bodies) {
        auto& figure = world.resources.Add(character::MakeFigureTemplate("Figure"));
        Box("Floor", {0, -0.5f, 0}, {12, 1, 20});
        Box("WallL", {-6.5f, 1, 0}, {1, 2, 20});
        Box("WallR", {6.5f, 1, 0}, {1, 2, 20});
        Box("WallF", {0, 1, 10.5f}, {12, 2, 1});
        Box("WallB", {0, 1, -10.5f}, {12, 2, 1});
        for (float z : {-5.0f, 5.0f}) {
            SceneObject& root = world.CreateObject("Competitor");
            root.transform().SetPosition({0, 0, z});
            SceneObject& ch = world.CreateObject("Character", &root);
            auto& anim = ch.AddComponent<character::CharacterAnimator>();
            anim.models = {&figure};
            anim.EnsureModel();
            auto& controller = ch.AddComponent<physics3d::CharacterController>();
            controller.radius = 0.3f;
            controller.height = 1.8f;
            controller.center = {0, 0.9f, 0};
            controllers.push_back(&controller);
            ch.AddComponent<character::Character>();
            SceneObject& p = world.CreateObject("Puppet", &root);
            auto& puppet = p.AddComponent<character::Puppet>();
            puppet.targetRoot = &ch;
            puppet.Build();
            puppets.push_back(&puppet);
        }
        // Balls on a grid with fixed, varied velocities.
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f * 2 - 1;
        };
        for (int i = 0; i < bodies - kRagdollBodies; ++i) {
            SceneObject& o = world.CreateObject("Ball");
            o.SetLayer(physics3d::layers::kBall);
            o.transform().SetPosition({-4.5f + 1.5f * static_cast<float>(i % 7),
                                       1.0f + 0.4f * static_cast<float>(i / 7),
                                       -2 + 0.7f * static_cast<float>(i % 5)});
            auto& s = o.AddComponent<physics3d::SphereCollider>();
            s.radius = 0.12f;
            s.bounciness = 0.8f;
            auto& rb = o.AddComponent<physics3d::Rigidbody>();
            rb.mass = 0.4f;
            rb.SetVelocity({6 * next(), 3 * next(), 8 * next()});
        }
        physics.SyncStructure();
    }
    void Box(const char* name, Vec3 p, Vec3 size) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(p);
        o.AddComponent<physics3d::BoxCollider>().size = size;
    }
};

btVector3 Bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

// The same scene, made directly in Bullet from our scene's components.
struct BulletScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    explicit BulletScene(Scene& s) {
        world.setGravity(Bt(s.physics.gravity()));
        world.getSolverInfo().m_numIterations = 20;
        std::vector<std::pair<physics3d::Rigidbody*, btRigidBody*>> made;
        for (physics3d::Collider* c : s.world.FindObjectsByType<physics3d::Collider>()) {
            btCollisionShape* shape = Shape(*c);
            btTransform pose(Bt(c->transform().rotation()), Bt(c->transform().position()));
            // A character's capsule stands where it is centred, as a still object here.
            if (auto* cc = dynamic_cast<physics3d::CharacterController*>(c))
                pose.setOrigin(Bt(c->transform().TransformPoint(cc->center)));
            physics3d::Rigidbody* rb = c->attachedRigidbody();
            if (!rb) {
                auto obj = std::make_unique<btCollisionObject>();
                obj->setCollisionShape(shape);
                obj->setWorldTransform(pose);
                obj->setFriction(c->friction);
                obj->setRestitution(c->bounciness);
                world.addCollisionObject(
                    obj.get(), btBroadphaseProxy::StaticFilter,
                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                statics.push_back(std::move(obj));
                continue;
            }
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(rb->mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(rb->mass, nullptr, shape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(pose);
            body->setLinearVelocity(Bt(rb->velocity()));
            body->setFriction(c->friction);
            body->setRestitution(c->bounciness);
            auto damping = [](float perSecond) {
                float keep = 1.0f - kStep * perSecond;
                return 1.0f - std::pow(keep, 1.0f / kStep);
            };
            body->setDamping(damping(rb->drag), damping(rb->angularDrag));
            body->setSleepingThresholds(0.05f, 0.05f);
            world.addRigidBody(body.get());
            made.push_back({rb, body.get()});
            bodies.push_back(std::move(body));
        }
        auto find = [&](const physics3d::Rigidbody* rb) -> btRigidBody* {
            for (auto& [ours, theirs] : made) {
                if (ours == rb)
                    return theirs;
            }
            return nullptr;
        };
        for (physics3d::BallJoint* j : s.world.FindObjectsByType<physics3d::BallJoint>()) {
            auto* self = j->GetComponent<physics3d::Rigidbody>();
            btRigidBody* a = find(self);
            btRigidBody* b = find(j->connectedBody.Get());
            Vec3 pivotWorld = j->transform().TransformPoint(j->anchor);
            Vec3 pivotB = j->connectedBody->transform().rotation().Inverse() *
                          (pivotWorld - j->connectedBody->transform().position());
            joints.push_back(
                std::make_unique<btPoint2PointConstraint>(*a, *b, Bt(j->anchor), Bt(pivotB)));
            world.addConstraint(joints.back().get(), true);
        }
        // Muscles of one puppet never collide with each other.
        for (character::Puppet* p : s.puppets) {
            for (const auto& m : p->muscles()) {
                for (const auto& o : p->muscles()) {
                    btRigidBody* x = find(m.body.Get());
                    btRigidBody* y = find(o.body.Get());
                    if (x != y)
                        x->setIgnoreCollisionCheck(y, true);
                }
            }
        }
    }
    btCollisionShape* Shape(physics3d::Collider& c) {
        std::unique_ptr<btCollisionShape> s;
        if (auto* sp = dynamic_cast<physics3d::SphereCollider*>(&c)) {
            s = std::make_unique<btSphereShape>(sp->radius);
        } else if (auto* b = dynamic_cast<physics3d::BoxCollider*>(&c)) {
            s = std::make_unique<btBoxShape>(Bt(b->size * 0.5f));
        } else if (auto* cc = dynamic_cast<physics3d::CharacterController*>(&c)) {
            s = std::make_unique<btCapsuleShape>(
                cc->radius, std::max(cc->height, 2 * cc->radius) - 2 * cc->radius);
        } else if (auto* cap = dynamic_cast<physics3d::CapsuleCollider*>(&c)) {
            float len = std::max(cap->height, 2 * cap->radius) - 2 * cap->radius;
            if (cap->direction == physics3d::CapsuleCollider::X)
                s = std::make_unique<btCapsuleShapeX>(cap->radius, len);
            else if (cap->direction == physics3d::CapsuleCollider::Z)
                s = std::make_unique<btCapsuleShapeZ>(cap->radius, len);
            else
                s = std::make_unique<btCapsuleShape>(cap->radius, len);
        }
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }
    void Step() { world.stepSimulation(kStep, 0, kStep); }
};

constexpr int kWarmUpSteps = 50;

void BM_Physics3DStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    Scene scene(bodies);
    BulletScene bare(scene);
    if (scene.physics.bodyCount() != static_cast<std::size_t>(bodies))
        state.SkipWithError("the scene does not have the asked number of bodies");
    for (int i = 0; i < kWarmUpSteps; ++i) {
        scene.physics.Simulate(kStep);
        bare.Step();
    }
    // Our step and the Bullet-alone step take turns, so both see the same machine load; the
    // reported time and the allocations counted are our step's.
    using Clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    breakroom::bench::FrameAllocations counted;
    for (auto _ : state) {
        auto t0 = Clock::now();
        breakroom::bench::CountFrame(counted, [&] {
            scene.physics.Simulate(kStep);
            return true;
        });
        auto t1 = Clock::now();
        bare.Step();
        auto t2 = Clock::now();
        double mine = std::chrono::duration<double>(t1 - t0).count();
        ours += mine;
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(mine);
    }
    counted.Report(state);
    state.counters["bullet_us"] =
        theirs * 1e6 / static_cast<double>(std::max<std::size_t>(1, counted.frames));
    state.counters["overhead_ratio"] = ours / theirs;
}
BENCHMARK(BM_Physics3DStep)
    ->Arg(40)
    ->Iterations(kSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_Physics3DStepBullet(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    BulletScene bare(scene);
    breakroom::bench::RunSteadyFrames(
        state, [&] { bare.Step(); }, kWarmUpSteps);
}
BENCHMARK(BM_Physics3DStepBullet)->Arg(40)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_Physics3DFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    breakroom::bench::RunSteadyFrames(
        state, [&] { scene.world.Step(kStep); }, kWarmUpSteps);
}
BENCHMARK(BM_Physics3DFrame)->Arg(40)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_CharacterSweep(benchmark::State& state) {
    Scene scene(40);
    scene.world.StepFrames(10, kStep);  // the ragdolls settle around their characters
    float angle = 0;
    std::int64_t moves = 0;
    const std::size_t timed = breakroom::bench::RunSteadyFrames(state, [&] {
        angle += 0.05f;
        const Vec3 motion{0.04f * std::cos(angle), 0, 0.04f * std::sin(angle)};
        physics3d::CharacterController& c = *scene.controllers[static_cast<std::size_t>(moves % 2)];
        benchmark::DoNotOptimize(c.Move(motion));
        ++moves;
    });
    state.SetItemsProcessed(static_cast<std::int64_t>(timed));
}
BENCHMARK(BM_CharacterSweep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
