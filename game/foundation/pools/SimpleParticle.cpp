/*
 * Tints and scales a particle effect for one playing. Awake remembers the unscaled start sizes,
 * Setup writes the scaled ones, and OnDisable puts the remembered sizes back before it runs the
 * callback, so whoever takes the effect back gets it at its original size. The start colour is not
 * restored; it stays until the next Setup overwrites it.
 */
#include "game/foundation/pools/SimpleParticle.h"

#include "platform/engine/World.h"

namespace breakroom::game {

using platform::particles::MinMaxCurve;
using platform::particles::ParticleSystem;

void SimpleParticle::OnValidate() {
    if (!particle)
        particle = platform::engine::Ref<ParticleSystem>(GetComponent<ParticleSystem>());
}

void SimpleParticle::Awake() {
    OnValidate();
    if (ParticleSystem* main = particle.Get())
        mainStartSize = main->main.startSize;
    startSizes.clear();
    // An empty child still gets an entry, so that index i means the same child in both lists.
    for (const auto& child : childParticles)
        startSizes.push_back(child ? child->main.startSize : MinMaxCurve());
}

void SimpleParticle::Setup(float uniformScale, platform::engine::Color targetColor,
                           DisabledCallback onDisabled) {
    _onDisabled = std::move(onDisabled);
    _color = targetColor;
    // Returns whether Setup may go on. An empty reference counts as done, while a scale of 0 stops
    // everything after the first system present, which has its new colour by then.
    auto apply = [&](ParticleSystem* system) {
        if (!system)
            return true;
        system->main.startColor = targetColor;
        if (uniformScale == 0) {
            world().log.Error("The value cannot be 0");
            return false;
        }
        const MinMaxCurve& size = system->main.startSize;
        system->main.startSize = MinMaxCurve(uniformScale, size.MinCurve(), size.MaxCurve());
        return true;
    };
    if (!apply(particle.Get()))
        return;
    for (const auto& child : childParticles) {
        if (!apply(child.Get()))
            return;
    }
}

void SimpleParticle::OnDisable() {
    if (ParticleSystem* main = particle.Get())
        main->main.startSize = mainStartSize;
    // The second bound covers children added to the list after Awake, which have no remembered
    // size.
    for (std::size_t i = 0; i < childParticles.size() && i < startSizes.size(); ++i) {
        if (ParticleSystem* child = childParticles[i].Get())
            child->main.startSize = startSizes[i];
    }
    // Taken out before it runs, so that a callback that sets up the next playing keeps its
    // own callback.
    DisabledCallback callback = std::move(_onDisabled);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly to keep a
    // second disable from running the callback again.
    _onDisabled = nullptr;
    if (callback)
        callback();
}

}  // namespace breakroom::game
