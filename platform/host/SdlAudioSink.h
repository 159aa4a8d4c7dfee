#pragma once
// Makes the audio service audible: an SDL2 audio device whose callback mixes every playing
// voice (linear resampling to the device rate, pitch, volume, looping) into stereo. The main
// thread changes the voice table under a lock; the audio thread only reads it under the same
// lock, copying nothing but the shared, never-changing samples.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioSink.h"
#include "platform/engine/Result.h"

namespace breakroom::platform::host {

class SdlAudioSink final : public audio::AudioSink {
public:
    // Opens the default output device; an error when there is none.
    static engine::Result<std::unique_ptr<SdlAudioSink>> Open();
    // A mixer with no device behind it, for tests (call Mix yourself).
    static std::unique_ptr<SdlAudioSink> WithoutDevice(int rate = 48000) {
        std::unique_ptr<SdlAudioSink> s(new SdlAudioSink());
        s->_rate = rate;
        return s;
    }
    ~SdlAudioSink() override;

    void OnStart(const audio::VoiceStart& start) override;
    void OnChange(audio::VoiceId voice, const audio::VoiceParams& params, double time) override;
    void OnStop(audio::VoiceId voice, double time) override;

    // Mixes `frames` stereo frames into `out` (interleaved floats). The audio thread calls it;
    // tests may call it directly.
    void Mix(float* out, int frames);
    int deviceRate() const { return _rate; }

private:
    SdlAudioSink() = default;
    struct Voice {
        std::shared_ptr<const std::vector<std::int16_t>> samples;
        int channels = 1;
        int frequency = 44100;
        double position = 0;  // in source frames
        audio::VoiceParams params;
    };
    std::mutex _lock;
    std::map<audio::VoiceId, Voice> _voices;
    unsigned _device = 0;
    int _rate = 48000;
};

}  // namespace breakroom::platform::host
