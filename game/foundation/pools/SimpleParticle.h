#pragma once
// A pooled particle effect that can be tinted and scaled for one playing: Setup sets the start
// colour and scales the start size of its main system and its child systems, and when the
// effect switches off the sizes go back and the hand-back callback runs once (the particle
// pool uses it to take the effect back).

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/particles/ParticleSystem.h"

namespace breakroom::game {

class SimpleParticle : public platform::engine::Component {
public:
    using DisabledCallback = std::function<void()>;

    // The main system; the one on this object when left empty.
    platform::engine::Ref<platform::particles::ParticleSystem> particle;
    std::vector<platform::engine::Ref<platform::particles::ParticleSystem>> childParticles;
    // The start sizes remembered at creation: the main system's and one per child.
    platform::particles::MinMaxCurve mainStartSize;
    std::vector<platform::particles::MinMaxCurve> startSizes;

    platform::particles::ParticleSystem* mainParticle() const { return particle.Get(); }

    // Keeps `onDisabled` and the colour, then for the main system and each child in order sets
    // the start colour to `targetColor` and the start size to a two-curve size made from its
    // present lower and upper size curves with multiplier `uniformScale`. A `uniformScale` of
    // 0 is refused with the error "The value cannot be 0", and nothing after the refusal is
    // applied.
    void Setup(float uniformScale, platform::engine::Color targetColor,
               DisabledCallback onDisabled);
    // Only replaces the callback.
    void SetupDisable(DisabledCallback onDisabled) { _onDisabled = std::move(onDisabled); }

    // Fills `particle` from this object when it is empty (what the editor does when the
    // component is checked; content loading calls it too).
    void OnValidate();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    platform::engine::Color _color = platform::engine::Color::White();
    DisabledCallback _onDisabled;
};

}  // namespace breakroom::game
