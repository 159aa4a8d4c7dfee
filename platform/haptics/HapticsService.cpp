#include "platform/haptics/HapticsService.h"

namespace breakroom::platform::haptics {

bool HapticsService::Play(HapticFeedback kind) {
    if (!_enabled)
        return false;
    ++_totalPlayed;
    if (_maxRecorded > 0) {
        if (_recorded.size() >= _maxRecorded)
            _recorded.pop_front();
        _recorded.push_back(
            Played{kind, _world.time.realtimeSinceStartup(), _world.time.frameCount()});
    }
    played.Invoke(kind);
    return true;
}

int HapticsService::Count(HapticFeedback kind) const {
    int n = 0;
    for (const Played& p : _recorded)
        n += p.kind == kind ? 1 : 0;
    return n;
}

}  // namespace breakroom::platform::haptics
