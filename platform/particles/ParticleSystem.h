#pragma once
// A particle effect: a component that emits particles from its object's position, moves them
// and lets them die, simulated in world space with the world's random numbers (the same seed
// gives the same particles). It holds no drawing; a renderer reads `particles()` and draws each
// as a point or quad of its size and colour.
//
// A system plays for `main.duration` seconds of scaled time (unscaled with
// `main.useUnscaledTime`), looping or not, emitting `emission.rateOverTime` particles a second
// plus its bursts. It is done when it no longer emits (Stop, or the end of a non-looping
// duration) and its particles and those of the systems below it are gone: it then raises
// `stopped` once and does its `main.stopAction` (switching its object off, for pooled effects
// that hand themselves back).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/particles/MinMaxCurve.h"
#include "platform/particles/MinMaxGradient.h"

namespace breakroom::platform::particles {

// What a system does once it is done.
enum class ParticleSystemStopAction {
    None,
    Disable,   // switches its scene object off
    Destroy,   // destroys its scene object (at the end of the frame)
    Callback,  // only raises `stopped` (which every stop action raises)
};

enum class ParticleSystemStopBehavior {
    StopEmitting,          // particles already out live their lives
    StopEmittingAndClear,  // particles already out vanish at once
};

// One live particle. Positions are in world space.
struct Particle {
    engine::Vec3 position;
    engine::Vec3 velocity;  // units per second
    engine::Color startColor;
    engine::Color color;
    float startSize = 1;
    float size = 1;
    float startLifetime = 1;      // seconds
    float remainingLifetime = 1;  // seconds; the particle dies at 0
};

// A number of particles at once, `time` seconds into each cycle of the system's duration,
// repeated `cycleCount` times (0: as long as the cycle lasts) every `repeatInterval` seconds.
struct ParticleBurst {
    float time = 0;
    MinMaxCurve count = 30.0f;  // rounded to the nearest whole particle
    int cycleCount = 1;
    float repeatInterval = 0.01f;  // seconds, at least 0.0001
    float probability = 1;         // 0..1, drawn for each cycle of the burst
};

// Overrides for the particles of one Emit call; unset fields come from the main module.
struct EmitParams {
    std::optional<engine::Vec3> position;  // world position (the shape is not applied)
    std::optional<engine::Vec3> velocity;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<engine::Color> startColor;
};

class ParticleSystem : public engine::Component {
public:
    struct MainModule {
        float duration = 5;  // seconds of one cycle
        bool looping = true;
        // Plays whenever the component is enabled (also when its object is switched on).
        bool playOnAwake = true;
        MinMaxCurve startLifetime = 5.0f;  // seconds
        MinMaxCurve startSpeed = 5.0f;     // units per second
        MinMaxCurve startSize = 1.0f;
        MinMaxGradient startColor;
        float gravityModifier = 0;  // times (0, -9.81, 0) units per second squared
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<ParticleBurst> bursts;
        int burstCount() const { return static_cast<int>(bursts.size()); }
    };
    // Where new particles start and where they head: inside a sphere of `radius` around the
    // object, moving away in a random direction.
    struct ShapeModule {
        bool enabled = true;
        float radius = 1;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    // Raised once each time the system is done (see above), before its stop action.
    engine::Event<ParticleSystem&> stopped;

    // Starts playing (this system and, with `withChildren`, every system below its object).
    // A system already emitting goes on; one that stopped starts its duration again. A
    // system that is not active and enabled does not play.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle without stopping emission.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    // From Play until done.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool isStopped() const { return !_playing; }
    // Emitting or with live particles (with `withChildren`, also any system below).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> particles() const { return _particles; }
    // Seconds into the current cycle.
    float time() const { return _time; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    // The systems at and below this object, listed by Play and IsAlive without allocating
    // once it has grown.
    mutable std::vector<ParticleSystem*> _family;
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EmitOne(const EmitParams* params);
    void RunBursts(float to);
    void ResetCycle();
    // Raises `stopped` and does the stop action when the system has just become done.
    void CheckDone();

    std::vector<Particle> _particles;
    std::vector<int> _burstCyclesDone;  // per burst, in the current cycle
    float _time = 0;
    float _emitDebt = 0;  // fraction of a particle owed by the rate
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace breakroom::platform::particles
