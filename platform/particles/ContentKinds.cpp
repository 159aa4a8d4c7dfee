/*
 * Binds the names that content uses to the particle system's enum values, fields and operations.
 * Each Describe overload fills the builder for one type, from the curve and gradient values up
 * through the modules to the component that holds them. RegisterParticlesContentKinds then enters
 * the component in the world's type registry. The strings are what content refers to, so renaming
 * a C++ member leaves content valid while changing a string does not.
 */
#include "platform/particles/ContentKinds.h"

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::particles {

using content::EnumBuilder;
using content::TypeBuilder;

void Describe(EnumBuilder<MinMaxCurveMode>& b) {
    b.Value("Constant", MinMaxCurveMode::Constant)
        .Value("Curve", MinMaxCurveMode::Curve)
        .Value("TwoCurves", MinMaxCurveMode::TwoCurves)
        .Value("TwoConstants", MinMaxCurveMode::TwoConstants);
}

void Describe(EnumBuilder<MinMaxGradientMode>& b) {
    b.Value("Color", MinMaxGradientMode::Color).Value("TwoColors", MinMaxGradientMode::TwoColors);
}

void Describe(EnumBuilder<ParticleSystemStopAction>& b) {
    // ParticleSystem::CheckDone raises stopped whichever action is set; only Disable and Destroy
    // then act on the game object, so None and Callback behave alike there.
    b.Value("None", ParticleSystemStopAction::None)
        .Value("Disable", ParticleSystemStopAction::Disable)
        .Value("Destroy", ParticleSystemStopAction::Destroy)
        .Value("Callback", ParticleSystemStopAction::Callback);
}

void Describe(TypeBuilder<MinMaxCurve>& b) {
    // Evaluate reads only the fields its mode selects: a curve has no effect while mode is
    // Constant, and curveMultiplier does not scale the constants.
    b.Name("MinMaxCurve")
        .Field("mode", &MinMaxCurve::mode)
        .Field("constantMin", &MinMaxCurve::constantMin)
        .Field("constantMax", &MinMaxCurve::constantMax)
        .Field("curveMultiplier", &MinMaxCurve::curveMultiplier)
        .Field("curveMin", &MinMaxCurve::curveMin)
        .Field("curveMax", &MinMaxCurve::curveMax);
}

void Describe(TypeBuilder<MinMaxGradient>& b) {
    b.Name("MinMaxGradient")
        .Field("mode", &MinMaxGradient::mode)
        .Field("colorMin", &MinMaxGradient::colorMin)
        .Field("colorMax", &MinMaxGradient::colorMax);
}

void Describe(TypeBuilder<ParticleBurst>& b) {
    // Cycle k fires at time + k * repeatInterval: time 1, cycleCount 3 and interval 0.5 give 1,
    // 1.5 and 2. A cycleCount of zero or less repeats without a limit.
    b.Name("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycleCount", &ParticleBurst::cycleCount)
        .Field("repeatInterval", &ParticleBurst::repeatInterval)
        .Field("probability", &ParticleBurst::probability);
}

void Describe(TypeBuilder<ParticleSystem::MainModule>& b) {
    using M = ParticleSystem::MainModule;
    b.Name("MainModule")
        .Field("duration", &M::duration)
        .Field("looping", &M::looping)
        .Field("playOnAwake", &M::playOnAwake)
        .Field("startLifetime", &M::startLifetime)
        .Field("startSpeed", &M::startSpeed)
        .Field("startSize", &M::startSize)
        .Field("startColor", &M::startColor)
        .Field("gravityModifier", &M::gravityModifier)
        .Field("simulationSpeed", &M::simulationSpeed)
        .Field("useUnscaledTime", &M::useUnscaledTime)
        .Field("maxParticles", &M::maxParticles)
        .Field("stopAction", &M::stopAction);
}

void Describe(TypeBuilder<ParticleSystem::EmissionModule>& b) {
    using M = ParticleSystem::EmissionModule;
    b.Name("EmissionModule")
        .Field("enabled", &M::enabled)
        .Field("rateOverTime", &M::rateOverTime)
        .Field("bursts", &M::bursts);
}

void Describe(TypeBuilder<ParticleSystem::ShapeModule>& b) {
    using M = ParticleSystem::ShapeModule;
    // The radius scales the random offset from the origin, which EmitOne applies only while the
    // shape is enabled.
    b.Name("ShapeModule").Field("enabled", &M::enabled).Field("radius", &M::radius);
}

void Describe(TypeBuilder<ParticleSystem>& b) {
    // The component's name is given at registration, not here. The lambdas supply the default
    // arguments and pick the Emit overload that takes a count.
    b.Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Operation("Play", [](ParticleSystem& p) { p.Play(); })
        .Operation("Stop", [](ParticleSystem& p) { p.Stop(); })
        .Operation("Clear", [](ParticleSystem& p) { p.Clear(); })
        .Operation<std::int32_t>("Emit", [](ParticleSystem& p, std::int32_t n) { p.Emit(n); });
}

void RegisterParticlesContentKinds(engine::World& world) {
    content::TypeRegistry::Of(world).RegisterComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace breakroom::platform::particles
