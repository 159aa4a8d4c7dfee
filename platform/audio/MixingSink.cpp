/*
 * Keeps a table of voices by id and adds them together into one stereo buffer. Start, change and
 * stop calls edit the table, and each mix advances every voice's fractional read position, so one
 * mix continues where the last ended. Table access on both sides goes through the same lock.
 */
#include "platform/audio/MixingSink.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace breakroom::platform::audio {

void MixingSink::OnStart(const VoiceStart& start) {
    Voice v;
    v.samples = start.clip->sharedData();
    v.channels = start.clip->channels();
    v.frequency = start.clip->frequency();
    v.params = start.params;
    // The voice is built before the lock is taken, which keeps the wait for Mix short. An id
    // already in the table is replaced and plays from position 0.
    std::lock_guard guard(_lock);
    _voices[start.voice] = std::move(v);
}

void MixingSink::OnChange(VoiceId voice, const VoiceParams& params, double) {
    std::lock_guard guard(_lock);
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.params = params;
}

void MixingSink::OnStop(VoiceId voice, double) {
    std::lock_guard guard(_lock);
    _voices.erase(voice);
}

void MixingSink::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard guard(_lock);
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        const auto& data = *v.samples;
        const auto length = static_cast<double>(data.size() / static_cast<std::size_t>(v.channels));
        // Source frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz steps 0.91875.
        // A negative pitch plays forward at the same speed as its positive value.
        const double step = static_cast<double>(v.frequency) / _rate * std::fabs(v.params.pitch);
        bool finished = length <= 0;
        for (int f = 0; f < frames && !finished; ++f) {
            if (v.position >= length) {
                if (!v.params.loop) {
                    finished = true;
                    break;
                }
                // Keeps the overshoot so loops stay in time: position 10.5 in a 10-frame clip goes
                // on at 0.5.
                v.position = std::fmod(v.position, length);
            }
            auto i0 = static_cast<std::size_t>(v.position);
            std::size_t i1 =
                i0 + 1 < static_cast<std::size_t>(length) ? i0 + 1 : (v.params.loop ? 0 : i0);
            const auto t = static_cast<float>(v.position - static_cast<double>(i0));
            for (int c = 0; c < 2; ++c) {
                // A mono clip feeds both sides; channels past the second are not heard.
                int ch = std::min(c, v.channels - 1);
                float a =
                    data[i0 * static_cast<std::size_t>(v.channels) + static_cast<std::size_t>(ch)] /
                    32768.0f;
                float b =
                    data[i1 * static_cast<std::size_t>(v.channels) + static_cast<std::size_t>(ch)] /
                    32768.0f;
                out[f * 2 + c] += (a + (b - a) * t) * v.params.volume;
            }
            v.position += step;
        }
        // A voice whose clip ran out stays until the service stops it; it just falls silent.
        ++it;
    }
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace breakroom::platform::audio
