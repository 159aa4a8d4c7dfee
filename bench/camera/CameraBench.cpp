// Frame cost of the camera rig and the input layer in their steady state: virtual cameras
// following and composing moving targets with noise, and a finger dragging across the screen.

#include <benchmark/benchmark.h>

#include "bench/common/SteadyFrames.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComposer.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/effects/BoneStimulationEffect.h"
#include "platform/input/Input.h"

namespace {

using namespace breakroom::platform;
using engine::Vec3;
using engine::World;
using engine::WorldDesc;

// Moves its object round a unit circle in the XZ plane. The position is worked out afresh from the
// world's time, not added up, so the path cannot drift. At time 0 it is (0, 0, 1). Movers in one
// world read the same time, so the four targets of the rig travel together.
class Mover : public engine::Component {
protected:
    void Update() override {
        float t = world().time.time();
        transform().SetPosition({std::sin(t), 0, std::cos(t)});
    }
};

constexpr float kFrame = 1.0f / 60;

// Calls `body` with a running frame index just before each step, so what it injects or changes is
// in place when that step runs. RunSteadyFrames runs one untimed frame first, which takes index 0,
// so the timed frames begin at index 1.
template <typename Body>
void MeasureFrames(benchmark::State& state, World& world, Body body) {
    world.StepFrames(3, kFrame);  // past Start, into the steady state
    std::size_t frames = 0;
    breakroom::bench::RunSteadyFrames(state, [&] {
        body(frames);
        world.Step(kFrame);
        ++frames;
    });
}

void BM_CameraRigFrame(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    auto& main = world.CreateObject("Main Camera");
    main.SetTag("MainCamera");
    main.AddComponent<camera::Camera>();
    auto& brain = main.AddComponent<camera::CameraBrain>();
    brain.defaultBlend = {camera::BlendStyle::EaseInOut, 0.5f};

    auto& group = world.CreateObject("Group").AddComponent<camera::CameraTargetGroup>();
    // Equal weights and radii, whatever the count of virtual cameras: the argument scales the
    // cameras, not the group they look at.
    for (int i = 0; i < 4; ++i) {
        auto& target = world.CreateObject("Target");
        target.AddComponent<Mover>();
        group.AddMember(target.transform(), 1, 1);
    }
    auto& ball = world.CreateObject("Ball");
    auto& impulse = ball.AddComponent<camera::CameraImpulseSource>();
    ball.AddComponent<effects::BoneStimulationEffect>();

    const auto n = static_cast<int>(state.range(0));
    std::vector<camera::VirtualCamera*> cameras;
    for (int i = 0; i < n; ++i) {
        auto& o = world.CreateObject("Virtual Camera");
        auto& v = o.AddComponent<camera::VirtualCamera>();
        v.follow = &group.gameObject();
        v.lookAt = &group.gameObject();
        v.followDamping = 0.3f;
        o.AddComponent<camera::CameraComposer>().screenPosition = {0.5f, 0.4f};
        o.AddComponent<camera::CameraNoise>();
        cameras.push_back(&v);
    }
    // Every second another camera goes live (a blend) and an impulse shakes the view.
    MeasureFrames(state, world, [&](std::size_t frame) {
        if (frame % 60 == 0) {
            // The index walks round the cameras: with 16 of them, frame 60 raises camera 1, frame
            // 120 camera 2, and frame 960 comes back to camera 0. With one camera the index is 0
            // each time, so there is no other camera to blend with and the impulse is what
            // remains.
            cameras[(frame / 60) % cameras.size()]->priority += 100;
            impulse.GenerateImpulse();
        }
    });
    // Items are virtual cameras times timed frames, so the rates of the 1 and 16 camera runs can
    // be compared per camera.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}
BENCHMARK(BM_CameraRigFrame)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_InputDragFrame(benchmark::State& state) {
    World world{WorldDesc{.consoleLog = false}};
    input::Input& in = world.Service<input::Input>();
    int moved = 0;
    // A listener gives the event somebody to call, so the cost of delivering each finger update is
    // part of the frame.
    in.onFingerUpdate.Add([&moved](input::Finger&) { ++moved; });
    const auto fingers = static_cast<int>(state.range(0));
    // The fingers go down once, before any frame runs, and are not lifted, so the moves below
    // continue a drag. They start 100 apart: x is 0, 100, 200 and so on.
    for (int f = 0; f < fingers; ++f)
        in.InjectFingerDown(f, {100.0f * static_cast<float>(f), 100});
    MeasureFrames(state, world, [&](std::size_t frame) {
        // Each finger keeps its x and moves in y by one unit a frame, so the position differs from
        // the last frame's. After 499 it jumps back to 0.
        for (int f = 0; f < fingers; ++f)
            in.InjectFingerMove(f,
                                {100.0f * static_cast<float>(f), static_cast<float>(frame % 500)});
        // A tap of the mouse every so often: down, and up on the next frame.
        if (frame % 30 == 0) {
            in.InjectMouseButton(0, true);
            in.InjectMouseButton(0, false);
        }
    });
    // Uses the count, so the compiler cannot drop the listener's work as having no effect.
    benchmark::DoNotOptimize(moved);
}
BENCHMARK(BM_InputDragFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
