#pragma once
// A sink that mixes every playing voice into stereo floats (linear resampling to the output
// rate, pitch, volume, looping): what a host's audio output is fed from. The main thread
// changes the voice table under a lock; Mix (the audio thread's, or the main loop's where
// there are no threads) reads it under the same lock, copying nothing but the shared,
// never-changing samples.

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioSink.h"

namespace breakroom::platform::audio {

class MixingSink : public AudioSink {
public:
    explicit MixingSink(int rate = 48000) : _rate(rate) {}

    void OnStart(const VoiceStart& start) override;
    void OnChange(VoiceId voice, const VoiceParams& params, double time) override;
    void OnStop(VoiceId voice, double time) override;

    // Mixes `frames` stereo frames into `out` (interleaved floats, clamped to -1..1).
    void Mix(float* out, int frames);
    int outputRate() const { return _rate; }

protected:
    void SetOutputRate(int rate) { _rate = rate; }

private:
    struct Voice {
        std::shared_ptr<const std::vector<std::int16_t>> samples;
        int channels = 1;
        int frequency = 44100;
        double position = 0;  // in source frames
        VoiceParams params;
    };
    std::mutex _lock;
    std::map<VoiceId, Voice> _voices;
    int _rate;
};

}  // namespace breakroom::platform::audio
