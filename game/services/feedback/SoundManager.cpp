/*
 * Keeps the player's sound and haptics switches and carries each one to its service, its marks and
 * its toggle. Start loads and applies both states; after that the flip methods call the Set
 * methods with the opposite state. A Set method plays the click, changes the flag, applies it and
 * saves it, in that order.
 */
#include "game/services/feedback/SoundManager.h"

#include "game/flow/PlayerData.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/haptics/HapticsService.h"
#include "platform/store/Settings.h"

namespace breakroom::game {

namespace {

// Shows `on` while the setting holds and `off` while it does not.
void ShowMarks(platform::engine::SceneObject* on, platform::engine::SceneObject* off,
               platform::ui::Toggle* toggle, bool isOn) {
    if (on)
        on->SetActive(isOn);
    if (off)
        off->SetActive(!isOn);
    // Setting the toggle without notifying keeps a toggle wired to SetSoundOn or SetHapticsOn from
    // calling back into them.
    if (toggle)
        toggle->SetIsOnWithoutNotify(isOn);
}

}  // namespace

SoundManager* SoundManager::Instance() {
    (void)&_reset;
    // While no manager is found the cache stays empty, so the next call searches again.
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
    isHapticsOn = platform::store::Settings::Of(world()).GetInt(kHapticsKey, 1) != 0;
    applyHapticsSetting();
}

void SoundManager::applySoundSetting() {
    world().Service<platform::audio::AudioService>().SetMasterVolume(isSoundOn ? 1.0f : 0.0f);
    ShowMarks(soundOnMark.Get(), soundOffMark.Get(), soundToggle.Get(), isSoundOn);
}

void SoundManager::toggleSoundOnOff() {
    SetSoundOn(!isSoundOn);
}

void SoundManager::SetSoundOn(bool on) {
    if (on == isSoundOn)
        return;
    // The click starts before the new master volume is applied, so switching sound off still
    // begins it at the old volume.
    playSound(AudioClips::UI);
    isSoundOn = on;
    applySoundSetting();
    PlayerData& data = PlayerData::Instance();
    data.soundSetting = isSoundOn;
    data.SaveData();
}

void SoundManager::applyHapticsSetting() {
    world().Service<platform::haptics::HapticsService>().SetEnabled(isHapticsOn);
    ShowMarks(hapticsOnMark.Get(), hapticsOffMark.Get(), hapticsToggle.Get(), isHapticsOn);
}

void SoundManager::toggleHapticsOnOff() {
    SetHapticsOn(!isHapticsOn);
}

void SoundManager::SetHapticsOn(bool on) {
    if (on == isHapticsOn)
        return;
    playSound(AudioClips::UI);
    isHapticsOn = on;
    applyHapticsSetting();
    // A failed write is logged by the store; the setting still holds for this run.
    platform::store::Settings::Of(world()).SetInt(kHapticsKey, isHapticsOn ? 1 : 0);
}

}  // namespace breakroom::game
