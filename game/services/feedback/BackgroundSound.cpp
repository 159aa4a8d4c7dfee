/*
 * Ties the music loop to this component through the sound manager, which holds the audio source;
 * nothing is kept here, so start and stop meet only in the clip name.
 */
#include "game/services/feedback/BackgroundSound.h"

#include "game/services/feedback/SoundManager.h"
#include "platform/engine/World.h"

namespace breakroom::game {

void BackgroundSound::Start() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayLoopSound(AudioClips::MusicGamePlay, kMusicVolume);
    } else {
        world().log.Warning("Background music on '{}' not played: the scene has no sound manager",
                            gameObject().Path());
    }
}

// With no manager, or a loop that never started, there is nothing to stop, so neither case is
// logged.
void BackgroundSound::OnDisable() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StopLoopSound(AudioClips::MusicGamePlay);
}

}  // namespace breakroom::game
