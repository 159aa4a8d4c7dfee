/*
 * Plays particle effects from one queue of copies per id. Both PlayParticle overloads go through
 * ReadyQueue, which drops destroyed copies and makes one more when none is left, so they can use
 * the front without a check. The overload without a colour leaves the copy in its queue, so calls
 * in a row share it; the other takes it out, and SimpleParticle's callback pushes it back on
 * disabling. InitializePool has to run first, since an id without a queue plays nothing.
 */
#include "game/foundation/pools/ParticlesPooler.h"

#include <algorithm>

#include "game/foundation/pools/SimpleParticle.h"

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::particles::EmitParams;
using platform::particles::ParticleSystem;

void ParticlesPooler::InitializePool() {
    for (const auto& [id, tmpl] : particlesDictionary) {
        // The queue is made even when the template is missing, so playing that id later reaches
        // the error in ReadyQueue instead of returning silently.
        particlesPool.try_emplace(id);
        if (!tmpl) {
            world().log.Error("Particle '{}' on '{}' has no template", id, gameObject().Path());
            continue;
        }
        for (int i = 0; i < minPoolSizePerParticle; ++i)
            AddParticleToPool(id, *tmpl);
    }
}

void ParticlesPooler::AddParticleToPool(const std::string& id,
                                        const platform::engine::ObjectTemplate& tmpl) {
    SceneObject* copy = world().Instantiate(tmpl, {.parent = &gameObject()});
    if (!copy)
        return;  // the world logged why
    ParticleSystem* system = copy->GetComponent<ParticleSystem>();
    if (!system) {
        world().log.Error("Particle '{}': template '{}' has no particle system at its root", id,
                          tmpl.name());
        world().Destroy(*copy);
        return;
    }
    particlesPool[id].emplace_back(*system);
}

std::deque<Ref<ParticleSystem>>* ParticlesPooler::ReadyQueue(std::string_view id) {
    auto it = particlesPool.find(id);
    if (it == particlesPool.end())
        return nullptr;
    auto& queue = it->second;
    std::erase_if(queue, [](const Ref<ParticleSystem>& p) { return !p.IsValid(); });
    if (queue.empty()) {
        const std::string key(id);
        const auto* tmpl = particlesDictionary.Find(key);
        if (!tmpl || !*tmpl) {
            world().log.Error("Particle '{}' has no template to make another copy from", id);
            return nullptr;
        }
        // AddParticleToPool appends to the same deque that `queue` refers to, so the test after it
        // shows whether a copy was really made.
        AddParticleToPool(key, **tmpl);
        if (queue.empty())
            return nullptr;
    }
    return &queue;
}

void ParticlesPooler::PlayParticle(std::string_view id, platform::engine::Vec3 worldPosition) {
    auto* queue = ReadyQueue(id);
    if (!queue)
        return;
    ParticleSystem& system = *queue->front();
    system.gameObject().SetActive(true);
    system.transform().SetPosition(worldPosition);
    system.Play(true);
    system.Emit(EmitParams{.position = worldPosition}, system.emission.burstCount());
}

void ParticlesPooler::PlayParticle(std::string_view id, platform::engine::Vec3 worldPosition,
                                   platform::engine::Color targetColor, float uniformScale) {
    auto* queue = ReadyQueue(id);
    if (!queue)
        return;
    Ref<ParticleSystem> copy = queue->front();
    // Taken out so that a further play of this id picks another copy. With five copies queued and
    // all five playing, a sixth call finds the queue empty and ReadyQueue makes a new one, which
    // later joins the queue too.
    queue->pop_front();
    ParticleSystem& system = *copy;
    auto* simple = system.GetComponent<SimpleParticle>();
    if (!simple) {
        // Without its hand-back the copy would never return; it stays in the queue unplayed.
        world().log.Error("Particle '{}': copy '{}' has no SimpleParticle to play it with", id,
                          system.gameObject().Path());
        queue->push_back(copy);
        return;
    }
    // Shown before Setup because SimpleParticle records its unscaled sizes in Awake, which must
    // not run after Setup has scaled them.
    system.gameObject().SetActive(true);
    system.transform().SetPosition(worldPosition);
    simple->Setup(uniformScale, targetColor,
                  [pooler = Ref<ParticlesPooler>(this), key = std::string(id), copy] {
                      // Both references are checked because the pooler or the copy may be gone by
                      // the time the effect is disabled. `key` is an owned string since `id` is a
                      // view that may not last that long.
                      if (ParticlesPooler* p = pooler.Get(); p && copy)
                          p->particlesPool[key].push_back(copy);
                  });
    system.Play();
}

}  // namespace breakroom::game
