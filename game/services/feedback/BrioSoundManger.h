#pragma once
// Plays the game's named sounds: short clips on the audio source of its own object, and
// looping sounds each on an audio source taken from the scene's object pool (the
// LoopAudioSource item), which the loop owns from its play until it is stopped.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/pools/ObjectPooler.h"
#include "game/services/feedback/AudioClips.h"
#include "platform/audio/AudioSource.h"

namespace breakroom::game {

// One named clip of the sound manager's table. Set by content.
struct Audio {
    std::string audioName;
    platform::engine::Ref<platform::audio::AudioClip> clip;
};

class BrioSoundManger : public platform::engine::Component {
public:
    std::vector<Audio> audios;  // set by content

    // Taken when the component is created.
    platform::engine::Ref<platform::audio::AudioSource> audioSource;
    platform::engine::Ref<ObjectPooler> objectPooler;
    // Filled at creation from `audios` in order. Two entries of one name are an error of the
    // content: filling stops at the second (logged), and the clips after it are missing.
    std::map<std::string, platform::engine::Ref<platform::audio::AudioClip>, std::less<>>
        soundDictionary;
    std::map<std::string, platform::engine::Ref<platform::audio::AudioSource>, std::less<>>
        loopAudioSourceDictionary;

    // The named clip on `audioSource` at full volume.
    void playSound(AudioClips clipName) { PlaySound(ToString(clipName)); }
    void PlaySound(std::string_view clipName);
    // Sets the source's volume and plays the named clip on it from the start. A name not in
    // the table logs "audio clip does not exist" and plays nothing.
    void PlaySoundOnAudioSource(std::string_view clipName, platform::audio::AudioSource* source,
                                float volume);
    // The clip of the `index`th entry of `audios` on `audioSource`, at the source's volume.
    // An index outside `audios` is logged as an error and plays nothing.
    void playSound(int index);

    // Plays the named clip looping at `volume` on the pooled source the name owns (taken from
    // the pool when it owns none). Without a free pooled source the loop does not play.
    void PlayLoopSound(AudioClips clipName, float volume) {
        PlayLoopSound(ToString(clipName), volume);
    }
    void PlayLoopSound(std::string_view clipName, float volume);
    // Stops the named loop and switches its source's object off, which hands the source back
    // to the pool: the name no longer owns it (another loop may take it), and its next play
    // takes a free source again. A source kept for a stopped name could be handed to a second
    // name meanwhile, and the two loops would then share it.
    void StopLoopSound(AudioClips clipName) { StopLoopSound(ToString(clipName)); }
    void StopLoopSound(std::string_view clipName);

protected:
    void Awake() override;
};

}  // namespace breakroom::game
