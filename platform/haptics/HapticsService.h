#pragma once
// The phone's haptics for one world: an on/off switch and the nine kinds of feedback, each
// played at once. Made on first use with world.Service<HapticsService>(). Nothing vibrates
// headless: every feedback played is recorded (kind, real time, frame) and raised on `played`,
// where a host that can vibrate listens. While switched off every call does nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/World.h"
#include "platform/haptics/HapticFeedback.h"

namespace breakroom::platform::haptics {

class HapticsService final : public engine::WorldService {
public:
    struct Played {
        HapticFeedback kind;
        double realtime = 0;  // seconds since start-up
        std::int64_t frame = 0;
    };

    // Keeps the newest `maxRecorded` feedbacks so that long headless runs stay bounded.
    explicit HapticsService(engine::World& world, std::size_t maxRecorded = 1024)
        : _world(world), _maxRecorded(maxRecorded), _ring(maxRecorded) {}

    // On at start.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool on) { _enabled = on; }

    // Plays the kind when switched on; returns whether it played.
    bool Play(HapticFeedback kind);
    bool Warning() { return Play(HapticFeedback::Warning); }
    bool Failure() { return Play(HapticFeedback::Failure); }
    bool Success() { return Play(HapticFeedback::Success); }
    bool Light() { return Play(HapticFeedback::Light); }
    bool Medium() { return Play(HapticFeedback::Medium); }
    bool Heavy() { return Play(HapticFeedback::Heavy); }
    bool Default() { return Play(HapticFeedback::Default); }
    bool Vibrate() { return Play(HapticFeedback::Vibrate); }
    bool Selection() { return Play(HapticFeedback::Selection); }

    engine::Event<HapticFeedback> played;

    // The newest feedbacks played, oldest first (a copy: for tests and tools).
    std::vector<Played> Recorded() const;
    std::size_t TotalPlayed() const { return _totalPlayed; }
    // How many of the kept feedbacks were of the kind.
    int Count(HapticFeedback kind) const;
    void ClearRecorded() {
        _head = _count = 0;
        _totalPlayed = 0;
    }

private:
    engine::World& _world;
    std::size_t _maxRecorded;
    // A ring of the newest feedbacks, allocated once: playing never allocates.
    std::vector<Played> _ring;
    std::size_t _head = 0;  // where the next one goes
    std::size_t _count = 0;
    std::size_t _totalPlayed = 0;
    bool _enabled = true;
};

}  // namespace breakroom::platform::haptics
