#pragma once
// The particle system as content names it: its main module, emission (with bursts) and shape,
// and the operations that play, stop and emit.

#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/particles/ParticleSystem.h"

namespace breakroom::platform::particles {

void Describe(content::EnumBuilder<MinMaxCurveMode>& b);
void Describe(content::EnumBuilder<MinMaxGradientMode>& b);
void Describe(content::EnumBuilder<ParticleSystemStopAction>& b);

void Describe(content::TypeBuilder<MinMaxCurve>& b);
void Describe(content::TypeBuilder<MinMaxGradient>& b);
void Describe(content::TypeBuilder<ParticleBurst>& b);
void Describe(content::TypeBuilder<ParticleSystem::MainModule>& b);
void Describe(content::TypeBuilder<ParticleSystem::EmissionModule>& b);
void Describe(content::TypeBuilder<ParticleSystem::ShapeModule>& b);
void Describe(content::TypeBuilder<ParticleSystem>& b);

void RegisterParticlesContentKinds(engine::World& world);

}  // namespace breakroom::platform::particles
