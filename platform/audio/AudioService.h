#pragma once
// The audio of one world: the master volume, the sink that sound goes to and the voices
// playing now (each one playing of a clip by an AudioSource). Made on first use with
// world.Service<AudioService>(); until a host sets another sink, sound goes to a
// RecordingAudioSink.
//
// Voices run in unscaled time: a voice that does not loop ends once its clip has played
// through at its pitch (length / |pitch| seconds; a pitch of 0 holds it), checked at the start
// of each frame. Volume, pitch and looping changes of a source reach the sink after the
// frame's updates; master volume changes reach it at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSink.h"
#include "platform/audio/RecordingAudioSink.h"
#include "platform/engine/World.h"

namespace breakroom::platform::audio {

class AudioClip;
class AudioSource;

class AudioService final : public engine::WorldService {
public:
    explicit AudioService(engine::World& world);
    ~AudioService() override;

    // 0 (silent) to 1 (full); every voice's volume is multiplied by it. Values outside are
    // clamped; NaN counts as 0.
    float masterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume);

    AudioSink& sink() { return *_sink; }
    // The sink when it is the recording one, else nullptr.
    RecordingAudioSink* recording() { return dynamic_cast<RecordingAudioSink*>(_sink.get()); }
    // Replaces the sink (nullptr: a fresh recording sink). Voices playing now stop on the old
    // sink and start again from the beginning on the new one.
    void SetSink(std::unique_ptr<AudioSink> sink);

    std::size_t voiceCount() const { return _voices.size(); }

    void OnInput() override;
    void OnDraw() override;

private:
    friend class AudioSource;

    struct Voice {
        VoiceId id = 0;
        engine::Ref<AudioSource> source;
        engine::Ref<AudioClip> clip;
        float volumeScale = 1;
        bool oneShot = false;
        std::int64_t startFrame = 0;
        double position = 0;  // seconds into the clip
        VoiceParams sent;
    };

    VoiceId Start(AudioSource& source, AudioClip& clip, float volumeScale, bool oneShot);
    void StopVoice(VoiceId id);
    void StopAll(const AudioSource& source);
    bool IsPlaying(VoiceId id) const;
    double Position(VoiceId id) const;
    bool HasVoices(const AudioSource& source) const;

    VoiceParams ParamsOf(const Voice& v) const;
    void StartOnSink(const Voice& v);
    // Sends every voice whose parameters changed since they were last sent.
    void SyncAll();
    double Now() const;

    engine::World& _world;
    std::unique_ptr<AudioSink> _sink;
    std::vector<Voice> _voices;
    std::vector<VoiceId> _ended;  // kept between frames so that a frame allocates nothing
    std::string _path;            // the starting voice's source path, reused
    float _masterVolume = 1;
    VoiceId _nextId = 1;
};

}  // namespace breakroom::platform::audio
