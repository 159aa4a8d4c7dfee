/*
 * Stores bone rotations as timed keys and reads them back at a given moment. AddKey keeps each
 * track sorted by time, and Sample's binary search relies on that order, so keys put into tracks
 * by hand must be sorted too.
 */
#include "platform/character/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace breakroom::platform::character {

void AnimationClip::AddKey(HumanBone bone, float time, Quat rotation) {
    auto it = std::find_if(tracks.begin(), tracks.end(),
                           [bone](const BoneTrack& t) { return t.bone == bone; });
    if (it == tracks.end()) {
        tracks.push_back({bone, {}});
        it = tracks.end() - 1;
    }
    auto& keys = it->keys;
    // A key with a time already present goes after the older ones.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const RotationKey& k) { return t < k.time; });
    keys.insert(at, RotationKey{time, rotation.Normalized()});
}

bool AnimationClip::Sample(HumanBone bone, float time, Quat& out) const {
    auto it = std::find_if(tracks.begin(), tracks.end(),
                           [bone](const BoneTrack& t) { return t.bone == bone; });
    if (it == tracks.end() || it->keys.empty())
        return false;
    const auto& keys = it->keys;
    float t = time;
    if (loop && length > 0) {
        t = std::fmod(time, length);
        // fmod keeps the sign: with length 2, time -0.5 gives -0.5 and becomes 1.5.
        if (t < 0)
            t += length;
    } else {
        t = std::clamp(time, 0.0f, std::max(length, 0.0f));
    }
    if (t <= keys.front().time) {
        out = keys.front().rotation;
        return true;
    }
    if (t >= keys.back().time) {
        out = keys.back().rotation;
        return true;
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const RotationKey& k) { return v < k.time; });
    // The two returns above leave t strictly between the first and last key, so prev and next both
    // exist.
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (t - prev->time) / span : 0;
    out = Quat::Slerp(prev->rotation, next->rotation, f);
    return true;
}

}  // namespace breakroom::platform::character
