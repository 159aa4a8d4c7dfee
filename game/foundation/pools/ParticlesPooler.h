#pragma once
// A pool of particle effects by id, for one-shot effects. Each id has a first-in-first-out
// queue of copies of its effect template, made under the pooler when it is created. An effect
// played with a colour and a scale leaves its queue while it plays and comes back when it
// switches itself off (its SimpleParticle's hand-back callback). Found, not created:
// ParticlesPooler::Instance() is the first active one in the loaded scenes.

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "game/foundation/LazySingleton.h"
#include "game/foundation/SerializableDictionary.h"
#include "platform/engine/Math.h"
#include "platform/particles/ParticleSystem.h"

namespace breakroom::game {

// Effect templates by id; each template's root carries a ParticleSystem.
using SimpleParticleDisctionary =
    SerializableDictionary<std::string, platform::engine::Ref<platform::engine::ObjectTemplate>>;

class ParticlesPooler : public LazySingleton<ParticlesPooler> {
public:
    int minPoolSizePerParticle = 5;
    SimpleParticleDisctionary particlesDictionary;
    std::map<std::string, std::deque<platform::engine::Ref<platform::particles::ParticleSystem>>,
             std::less<>>
        particlesPool;

    // For each id of `particlesDictionary`, makes its queue when missing and adds
    // `minPoolSizePerParticle` copies.
    void InitializePool();
    // Instantiates the template under the pooler and appends it to the id's queue. A copy
    // without a ParticleSystem at its root is an error of the content: logged and destroyed.
    void AddParticleToPool(const std::string& id, const platform::engine::ObjectTemplate& tmpl);

    // A burst from a shared effect: the copy at the front of the id's queue (it stays there)
    // is shown, moved to `worldPosition`, played with its children and made to emit there as
    // many particles as its emission has bursts. Nothing for an id without a queue.
    void PlayParticle(std::string_view id, platform::engine::Vec3 worldPosition);
    // An effect that owns its copy while it plays: the front copy leaves the queue, is shown,
    // moved, set up with the scale and colour (SimpleParticle::Setup) and played; it goes back
    // to the end of the queue when it switches itself off. Nothing for an id without a queue.
    void PlayParticle(std::string_view id, platform::engine::Vec3 worldPosition,
                      platform::engine::Color targetColor, float uniformScale);

protected:
    void Awake() override { InitializePool(); }

private:
    // The id's queue with at least one copy (one is made when it is empty), or nullptr when
    // the id has no queue or no copy can be made.
    std::deque<platform::engine::Ref<platform::particles::ParticleSystem>>* ReadyQueue(
        std::string_view id);
};

}  // namespace breakroom::game
