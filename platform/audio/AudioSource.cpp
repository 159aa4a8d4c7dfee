/*
 * Plays clips through the world's AudioService and remembers just the voice of its own clip.
 * One-shots are started without keeping their ids, so Stop and OnDisable end voices by source
 * rather than by id.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/engine/World.h"

namespace breakroom::platform::audio {

// Callers must handle null here; Play and PlayOneShot use world().Service instead, which makes the
// service on first use.
AudioService* AudioSource::Service() const {
    return world().FindService<AudioService>();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        world().log.Warning("Audio source on '{}' cannot play: it is not active and enabled",
                            gameObject().Path());
        return;
    }
    AudioClip* c = clip.Get();
    if (!c) {
        world().log.Warning("Audio source on '{}' has no clip to play", gameObject().Path());
        return;
    }
    AudioService& service = world().Service<AudioService>();
    // Stops this one voice, not StopAll, so that one-shots go on. The id may belong to a voice
    // that has already ended, which StopVoice ignores.
    if (_voice)
        service.StopVoice(_voice);
    _voice = service.Start(*this, *c, 1, false);
}

void AudioSource::Stop() {
    if (AudioService* service = Service())
        service->StopAll(*this);
    _voice = 0;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        world().log.Warning(
            "Audio source on '{}' cannot play a one-shot: it is not active and "
            "enabled",
            gameObject().Path());
        return;
    }
    if (!oneShot) {
        world().log.Warning("Audio source on '{}' was given no clip for a one-shot",
                            gameObject().Path());
        return;
    }
    world().Service<AudioService>().Start(*this, *oneShot, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    const AudioService* service = Service();
    // A voice that runs out is removed by the service without clearing _voice, so a nonzero id
    // alone proves nothing. 0 is free to mean none because the service numbers voices from 1.
    return _voice && service && service->IsPlaying(_voice);
}

float AudioSource::time() const {
    const AudioService* service = Service();
    return isPlaying() ? static_cast<float>(service->Position(_voice)) : 0.0f;
}

void AudioSource::OnEnable() {
    // Testing the clip first spares a source without one the warning that Play would log.
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    if (AudioService* service = Service(); service && service->HasVoices(*this))
        service->StopAll(*this);
    _voice = 0;
}

}  // namespace breakroom::platform::audio
