#pragma once
// A component that plays clips: its own clip (Play / Stop, looping or not) and any number of
// fire-and-forget one-shots over it (PlayOneShot). Only a source that is active and enabled
// plays; switching it off or destroying it stops everything it plays.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSink.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::audio {

class AudioService;

class AudioSource : public engine::Component {
public:
    engine::Ref<AudioClip> clip;
    float volume = 1;  // 0..1 (clamped when mixed)
    // Playback speed: 2 plays twice as fast and so ends in half the time; negative plays at
    // the same speed; 0 holds the voice where it is.
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    // Plays `clip` whenever the component is enabled (also when its object is switched on).
    bool playOnAwake = true;

    // Plays `clip` from its start, ending whatever `clip` played before (one-shots go on).
    // Logged and refused when the source is not active and enabled or has no clip.
    void Play();
    // Ends the clip and every one-shot of this source.
    void Stop();
    // Plays `oneShot` once at `volumeScale` (0..1) times the source's volume, over whatever
    // else it plays. It ignores `loop`, is not `isPlaying` and ends with the source's Stop.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    // True while `clip` is playing (not for one-shots).
    bool isPlaying() const;
    // Seconds into `clip` while it plays, else 0.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioService* Service() const;
    VoiceId _voice = 0;
};

}  // namespace breakroom::platform::audio
