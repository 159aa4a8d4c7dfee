#pragma once
// Where sound goes: the audio service tells its sink when a voice (one playing of a clip)
// starts, when its volume, pitch or looping changes and when it stops. Headless, a
// RecordingAudioSink keeps what played; the window host gives a sink that makes it audible.
// Calls come from the main thread inside the frame; a sink that mixes on another thread
// copies what it needs (the clip's shared samples).

#include <cstdint>
#include <string_view>

namespace breakroom::platform::audio {

class AudioClip;

using VoiceId = std::uint64_t;

// What a voice sounds like now. `volume` is the source's volume times the one-shot scale
// times the master volume, 0..1.
struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

struct VoiceStart {
    VoiceId voice = 0;
    const AudioClip* clip = nullptr;  // never null
    std::string_view source;          // the path of the audio source's scene object
    VoiceParams params;
    bool oneShot = false;
    double time = 0;  // unscaled seconds since the world started
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void OnStart(const VoiceStart& start) = 0;
    virtual void OnChange(VoiceId voice, const VoiceParams& params, double time) = 0;
    // The voice ended: stopped, its clip over, or its source switched off or destroyed.
    virtual void OnStop(VoiceId voice, double time) = 0;
};

}  // namespace breakroom::platform::audio
