#pragma once
// The effect kinds as content names them: the outline highlight, the bone wobble and the
// fracture on impact.

#include "platform/content/TypeBuilder.h"
#include "platform/effects/BoneStimulationEffect.h"
#include "platform/effects/FractureOnImpact.h"
#include "platform/effects/HighlightEffect.h"
#include "platform/engine/World.h"

namespace breakroom::platform::effects {

void Describe(content::TypeBuilder<HighlightEffect>& b);
void Describe(content::TypeBuilder<BoneStimulationEffect>& b);
void Describe(content::TypeBuilder<FractureOnImpact>& b);

void RegisterEffectsContentKinds(engine::World& world);

}  // namespace breakroom::platform::effects
