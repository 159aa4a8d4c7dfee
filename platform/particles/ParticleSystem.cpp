#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <climits>

#include "platform/engine/World.h"

namespace breakroom::platform::particles {

using engine::Vec3;

namespace {
constexpr float kMinDuration = 1e-3f;
constexpr float kMinRepeatInterval = 1e-4f;
// A long frame over a very short looping duration could otherwise wrap without end.
constexpr int kMaxCyclesPerFrame = 1000;
// A rate times a frame time that should be whole (20 a second for 0.1 s) may come out a hair
// below it in single precision.
constexpr float kDebtTolerance = 1e-4f;
const Vec3 kGravity{0, -9.81f, 0};
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren)
        return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    // Into the reused list: playing is a per-hit event. PlaySelf calls back into nothing that
    // could list the family again meanwhile.
    _family.clear();
    gameObject().GetComponentsInChildren(_family, true);
    for (ParticleSystem* s : _family)
        s->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled())
        return;
    if (!_emitting) {
        _emitting = true;
        ResetCycle();
        _time = 0;
        _emitDebt = 0;
    }
    _playing = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    // The systems below first, so that a parent sees its children done when it checks.
    std::vector<ParticleSystem*> family = Family(withChildren);
    for (auto it = family.rbegin(); it != family.rend(); ++it)
        (*it)->StopSelf(behavior);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    _emitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
        _particles.clear();
    CheckDone();
}

void ParticleSystem::Clear(bool withChildren) {
    std::vector<ParticleSystem*> family = Family(withChildren);
    for (auto it = family.rbegin(); it != family.rend(); ++it) {
        (*it)->_particles.clear();
        (*it)->CheckDone();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i)
        EmitOne(&params);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_emitting || !_particles.empty())
        return true;
    if (!withChildren)
        return false;
    // Into the reused list: a finished parent asks every frame while its children play on.
    _family.clear();
    gameObject().GetComponentsInChildren(_family, true);
    for (ParticleSystem* s : _family) {
        if (s != this && s->IsAlive(false))
            return true;
    }
    return false;
}

void ParticleSystem::EmitOne(const EmitParams* params) {
    if (static_cast<int>(_particles.size()) >= main.maxParticles)
        return;
    engine::Random& random = world().random;
    const float t = std::clamp(_time / std::max(main.duration, kMinDuration), 0.0f, 1.0f);
    // Every draw is made whatever the overrides, so that overriding one field does not shift
    // the random numbers of the others.
    const Vec3 direction = random.OnUnitSphere();
    const Vec3 offset = random.InsideUnitSphere() * shape.radius;
    const float speed = main.startSpeed.Evaluate(t, random.Value());
    const float lifetime = main.startLifetime.Evaluate(t, random.Value());
    const float size = main.startSize.Evaluate(t, random.Value());
    const engine::Color color = main.startColor.Evaluate(random.Value());

    Particle p;
    const Vec3 origin = transform().position();
    if (params && params->position) {
        p.position = *params->position;
    } else {
        p.position = shape.enabled ? origin + offset : origin;
    }
    if (params && params->velocity) {
        p.velocity = *params->velocity;
    } else {
        p.velocity = (shape.enabled ? direction : transform().forward()) * speed;
    }
    p.startLifetime = params && params->startLifetime ? *params->startLifetime : lifetime;
    p.remainingLifetime = p.startLifetime;
    p.startSize = params && params->startSize ? *params->startSize : size;
    p.size = p.startSize;
    p.startColor = params && params->startColor ? *params->startColor : color;
    p.color = p.startColor;
    _particles.push_back(p);
}

void ParticleSystem::ResetCycle() {
    _burstCyclesDone.assign(emission.bursts.size(), 0);
}

// Bursts remember how many of their cycles have fired in this cycle, so a frame fires
// each one whose time it has reached.
void ParticleSystem::RunBursts(float to) {
    if (_burstCyclesDone.size() != emission.bursts.size())
        _burstCyclesDone.resize(emission.bursts.size(), 0);
    engine::Random& random = world().random;
    const float t = std::clamp(to / std::max(main.duration, kMinDuration), 0.0f, 1.0f);
    for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        const int cycles = b.cycleCount <= 0 ? INT_MAX : b.cycleCount;
        const float interval = std::max(b.repeatInterval, kMinRepeatInterval);
        while (_burstCyclesDone[i] < cycles) {
            const float at = b.time + static_cast<float>(_burstCyclesDone[i]) * interval;
            if (at > to)
                break;
            ++_burstCyclesDone[i];
            if (b.probability < 1 && random.Value() >= b.probability)
                continue;
            const int n = engine::math::RoundHalfToEven(b.count.Evaluate(t, random.Value()));
            Emit(std::max(n, 0));
        }
    }
}

void ParticleSystem::OnEnable() {
    // The storage a play needs is made now, not on the first burst or play, which happen in
    // the middle of a game: room for every particle, the burst counters and the family list.
    _particles.reserve(static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    _burstCyclesDone.reserve(emission.bursts.size());
    _family.clear();
    gameObject().GetComponentsInChildren(_family, true);
    _family.clear();
    if (main.playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable() {
    // A switched-off effect keeps nothing; it starts afresh when switched on again.
    _particles.clear();
    _playing = false;
    _emitting = false;
}

void ParticleSystem::Update() {
    if (!_playing && _particles.empty())
        return;
    const engine::Time& clock = world().time;
    const float dt = (main.useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()) *
                     std::max(main.simulationSpeed, 0.0f);

    // Particles out before this frame age first; those born this frame start whole.
    const Vec3 pull = kGravity * main.gravityModifier;
    for (Particle& p : _particles) {
        p.remainingLifetime -= dt;
        p.velocity += pull * dt;
        p.position += p.velocity * dt;
        p.size = p.startSize;
        p.color = p.startColor;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (_emitting) {
        const float duration = std::max(main.duration, kMinDuration);
        // The frame is cut at each end of a cycle; a frame that ends within the cycle is taken
        // whole, so that a steady rate does not lose particles to rounding.
        float remaining = dt;
        for (int cycle = 0;; ++cycle) {
            const float step = std::max(0.0f, std::min(remaining, duration - _time));
            const float to = _time + step;
            if (emission.enabled) {
                _emitDebt += std::max(emission.rateOverTime, 0.0f) * step;
                const int n = engine::math::FloorToInt(_emitDebt + kDebtTolerance);
                _emitDebt -= static_cast<float>(n);
                Emit(n);
                RunBursts(to);
            }
            remaining -= step;
            if (to < duration) {
                _time = to;
                break;
            }
            if (!main.looping) {
                _time = duration;
                _emitting = false;
                break;
            }
            _time = 0;
            ResetCycle();
            if (remaining <= 0 || cycle >= kMaxCyclesPerFrame)
                break;
        }
    }
    CheckDone();
}

void ParticleSystem::CheckDone() {
    if (!_playing || _emitting || !_particles.empty() || IsAlive(true))
        return;
    _playing = false;
    stopped.Invoke(*this);
    if (_playing)
        return;  // a listener played it again
    switch (main.stopAction) {
        case ParticleSystemStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            world().Destroy(gameObject());
            break;
        case ParticleSystemStopAction::None:
        case ParticleSystemStopAction::Callback:
            break;
    }
}

}  // namespace breakroom::platform::particles
