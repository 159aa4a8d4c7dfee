#include "game/services/feedback/SoundManager.h"

#include "game/flow/PlayerData.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/World.h"

namespace breakroom::game {

SoundManager* SoundManager::Instance() {
    (void)&_reset;
    if (!m_instance) {
        if (platform::engine::World* world = platform::engine::World::Current())
            m_instance =
                platform::engine::Ref<SoundManager>(world->FindFirstObjectByType<SoundManager>());
    }
    return m_instance.Get();
}

void SoundManager::Start() {
    isSoundOn = PlayerData::Instance().soundSetting;
    applySoundSetting();
}

void SoundManager::applySoundSetting() {
    world().Service<platform::audio::AudioService>().SetMasterVolume(isSoundOn ? 1.0f : 0.0f);
}

void SoundManager::toggleSoundOnOff() {
    playSound(AudioClips::UI);
    isSoundOn = !isSoundOn;
    applySoundSetting();
    PlayerData& data = PlayerData::Instance();
    data.soundSetting = isSoundOn;
    data.SaveData();
}

}  // namespace breakroom::game
