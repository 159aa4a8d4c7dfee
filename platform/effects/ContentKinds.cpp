/*
 * Ties the three effect components to the string names by which content refers to them: each
 * Describe overload pairs names with members, and one function registers the kinds with a world's
 * registry.
 */
#include "platform/effects/ContentKinds.h"

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::effects {

using content::TypeBuilder;

void Describe(TypeBuilder<HighlightEffect>& b) {
    // Setting `highlighted` as a field shows at the next LateUpdate, while the operation writes to
    // the renderers at once. A colour or width changed alone waits for the next Apply.
    b.Field("highlighted", &HighlightEffect::highlighted)
        .Field("outlineColor", &HighlightEffect::outlineColor)
        .Field("outlineWidth", &HighlightEffect::outlineWidth)
        .Operation("SetHighlighted", &HighlightEffect::SetHighlighted);
}

void Describe(TypeBuilder<BoneStimulationEffect>& b) {
    b.Field("target", &BoneStimulationEffect::target)
        .Field("amplitude", &BoneStimulationEffect::amplitude)
        .Field("frequency", &BoneStimulationEffect::frequency)
        .Field("damping", &BoneStimulationEffect::damping)
        .Field("ignoreTimeScale", &BoneStimulationEffect::ignoreTimeScale)
        .Operation("Stimulate", &BoneStimulationEffect::Stimulate);
}

// Without a field for them, `breakingLayers` keeps its default of every layer unless code sets it.
// The Fracture operation skips the speed, layer and enabled checks, which belong to HandleImpact.
void Describe(TypeBuilder<FractureOnImpact>& b) {
    // The breaking layers (a layer mask) have no content field type yet.
    b.Field("minImpactSpeed", &FractureOnImpact::minImpactSpeed)
        .Field("piecesX", &FractureOnImpact::piecesX)
        .Field("piecesY", &FractureOnImpact::piecesY)
        .Field("piecesZ", &FractureOnImpact::piecesZ)
        .Field("pieceLifetime", &FractureOnImpact::pieceLifetime)
        .Field("pieceMass", &FractureOnImpact::pieceMass)
        .Field("explosionForce", &FractureOnImpact::explosionForce)
        .Field("onFractured", &FractureOnImpact::onFractured)
        .Operation("Fracture", &FractureOnImpact::Fracture);
}

void RegisterEffectsContentKinds(engine::World& world) {
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterComponent<HighlightEffect>("HighlightEffect");
    kinds.RegisterComponent<BoneStimulationEffect>("BoneStimulationEffect");
    kinds.RegisterComponent<FractureOnImpact>("FractureOnImpact");
}

}  // namespace breakroom::platform::effects
