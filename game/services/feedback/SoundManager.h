#pragma once
// The game's sound manager: the named sounds of BrioSoundManger plus the player's sound
// on/off setting, kept in the player data and applied as the master volume (1 on, 0 off), and
// the haptics on/off setting, kept in the stored settings ("Haptics": 1 on, 0 off; on when
// absent) and applied to the world's HapticsService. Optional marks show each state (the
// settings panel's "On" / "Off" texts): `soundOnMark` is shown while sound is on,
// `soundOffMark` while off, and `hapticsOnMark` / `hapticsOffMark` likewise for haptics; the
// optional `soundToggle` / `hapticsToggle` (the panel's rows) are kept on while the setting is
// on, without notifying, and switch it with their value (SetSoundOn, SetHapticsOn).
// Found, not created: SoundManager::Instance() is a SoundManager of the loaded scenes.

#include "game/services/feedback/BrioSoundManger.h"
#include "platform/engine/ClassState.h"
#include "platform/ui/Toggle.h"

namespace breakroom::game {

class SoundManager : public BrioSoundManger {
public:
    bool isSoundOn = true;
    bool isHapticsOn = true;
    platform::engine::Ref<platform::engine::SceneObject> soundOnMark;
    platform::engine::Ref<platform::engine::SceneObject> soundOffMark;
    platform::engine::Ref<platform::engine::SceneObject> hapticsOnMark;
    platform::engine::Ref<platform::engine::SceneObject> hapticsOffMark;
    platform::engine::Ref<platform::ui::Toggle> soundToggle;
    platform::engine::Ref<platform::ui::Toggle> hapticsToggle;

    static constexpr const char* kHapticsKey = "Haptics";

    // The cached manager, or the first active one of the loaded scenes when the cached one is
    // gone; nullptr when there is none.
    static SoundManager* Instance();

    // Master volume 1 when `isSoundOn`, else 0, and shows the matching mark.
    void applySoundSetting();
    // Plays the click ("UI"), flips the setting, applies it at once and saves it in the
    // player data.
    void toggleSoundOnOff();
    // The same to the given state; a state the setting already has changes nothing.
    void SetSoundOn(bool on);
    // Switches the haptics service on or off by `isHapticsOn` and shows the matching mark.
    void applyHapticsSetting();
    // Plays the click ("UI"), flips the haptics setting, applies it at once and stores it.
    void toggleHapticsOnOff();
    void SetHapticsOn(bool on);

protected:
    // Reads the sound setting from the player data and the haptics setting from the stored
    // settings, and applies both.
    void Start() override;

private:
    static inline platform::engine::Ref<SoundManager> m_instance;
    static inline platform::engine::ClassStateReset _reset{[] { m_instance.Reset(); }};
};

}  // namespace breakroom::game
