/*
 * Keeps one table from clip name to clip and another from loop name to pooled source. Plays by
 * name end in PlaySoundOnAudioSource, one-off sounds on the object's own source and loops on a
 * source borrowed from the pool, while a play by index reads the audios list directly. Awake must
 * run before these plays, since it fills the clip table and takes the source and the pooler.
 */
#include "game/services/feedback/BrioSoundManger.h"

#include "platform/engine/World.h"

namespace breakroom::game {

using platform::audio::AudioSource;
using platform::engine::Ref;

void BrioSoundManger::Awake() {
    audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
    objectPooler = Ref<ObjectPooler>(ObjectPooler::Instance());
    // With entries Jump, Land, Jump, UI the table ends up with Jump and Land; UI cannot be played
    // by name, yet playSound(3) still reaches it through audios.
    for (const Audio& audio : audios) {
        if (soundDictionary.contains(audio.audioName)) {
            world().log.Error(
                "Sound '{}' is listed twice on '{}'; the sounds listed after it are missing",
                audio.audioName, gameObject().Path());
            break;
        }
        soundDictionary.emplace(audio.audioName, audio.clip);
    }
}

void BrioSoundManger::PlaySound(std::string_view clipName) {
    PlaySoundOnAudioSource(clipName, audioSource.Get(), 1);
}

void BrioSoundManger::PlaySoundOnAudioSource(std::string_view clipName, AudioSource* source,
                                             float volume) {
    auto it = soundDictionary.find(clipName);
    if (it == soundDictionary.end()) {
        world().log.Error("audio clip does not exist");
        return;
    }
    if (!source) {
        world().log.Error("Sound '{}' not played: '{}' has no audio source to play it on", clipName,
                          gameObject().Path());
        return;
    }
    // Volume and clip are set before Play so the sound starts with both. The volume stays on the
    // source, and a later playSound(int) uses it.
    source->volume = volume;
    source->clip = it->second;
    source->Play();
}

void BrioSoundManger::playSound(int index) {
    // Negative values must be turned away here, because the cast to size_t below would make -1 a
    // huge index.
    if (index < 0 || index >= static_cast<int>(audios.size())) {
        world().log.Error("Sound index {} is out of range: '{}' lists {} sounds", index,
                          gameObject().Path(), audios.size());
        return;
    }
    AudioSource* source = audioSource.Get();
    if (!source) {
        world().log.Error("Sound {} not played: '{}' has no audio source to play it on", index,
                          gameObject().Path());
        return;
    }
    source->clip = audios[static_cast<std::size_t>(index)].clip;
    source->Play();
}

void BrioSoundManger::PlayLoopSound(std::string_view clipName, float volume) {
    auto it = loopAudioSourceDictionary.find(clipName);
    // An entry can hold an empty Ref; it is treated like a missing one, and insert_or_assign
    // replaces it where emplace would keep it.
    if (it == loopAudioSourceDictionary.end() || !it->second) {
        ObjectPooler* pooler = objectPooler.Get();
        if (!pooler) {
            world().log.Error("Loop '{}' not played: the scene has no object pooler", clipName);
            return;
        }
        auto* source = pooler->GetPooledObject<AudioSource>(ObjectPoolItems::LoopAudioSource, true);
        if (!source)
            return;  // no free pooled source: the loop does not play
        it = loopAudioSourceDictionary
                 .insert_or_assign(std::string(clipName), Ref<AudioSource>(source))
                 .first;
    }
    // A name that already owns a source reuses it, so playing a running loop again restarts it at
    // the new volume instead of layering a second copy.
    AudioSource& source = *it->second;
    source.gameObject().SetActive(true);
    source.loop = true;
    PlaySoundOnAudioSource(clipName, &source, volume);
}

void BrioSoundManger::StopLoopSound(std::string_view clipName) {
    auto it = loopAudioSourceDictionary.find(clipName);
    if (it == loopAudioSourceDictionary.end())
        return;
    // Moved out before the erase, which destroys the map entry.
    Ref<AudioSource> source = std::move(it->second);
    loopAudioSourceDictionary.erase(it);
    if (source) {
        source->Stop();
        source->gameObject().SetActive(false);
    }
}

}  // namespace breakroom::game
