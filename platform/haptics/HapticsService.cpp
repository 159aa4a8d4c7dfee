/*
 * Counts and announces haptics played while enabled, and keeps the latest in a ring that Recorded
 * copies out oldest first.
 */
#include "platform/haptics/HapticsService.h"

namespace breakroom::platform::haptics {

bool HapticsService::Play(HapticFeedback kind) {
    if (!_enabled)
        return false;
    ++_totalPlayed;
    if (_maxRecorded > 0) {
        if (_ring.size() != _maxRecorded)
            _ring.resize(_maxRecorded);
        _ring[_head] = Played{kind, _world.time.realtimeSinceStartup(), _world.time.frameCount()};
        _head = (_head + 1) % _maxRecorded;
        if (_count < _maxRecorded)
            ++_count;
    }
    played.Invoke(kind);
    return true;
}

std::vector<HapticsService::Played> HapticsService::Recorded() const {
    std::vector<Played> out;
    out.reserve(_count);
    // With capacity 4, 4 held and the head at 1, the start is (1 + 4 - 4) % 4 = 1. The conditional
    // avoids a modulo by zero.
    const std::size_t start = (_head + _maxRecorded - _count) % (_maxRecorded ? _maxRecorded : 1);
    for (std::size_t i = 0; i < _count; ++i)
        out.push_back(_ring[(start + i) % _maxRecorded]);
    return out;
}

int HapticsService::Count(HapticFeedback kind) const {
    int n = 0;
    for (const Played& p : Recorded())
        n += p.kind == kind ? 1 : 0;
    return n;
}

}  // namespace breakroom::platform::haptics
