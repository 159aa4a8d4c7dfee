#pragma once
// Gives every button and toggle below it the click feedback: at the end of the frame it was
// made in (when the scene's buttons exist), it adds PlayButtonSound to each button's click and
// to each toggle's switching on. The feedback is the haptics' Light kind (no sound).

#include <string>

#include "game/foundation/LazySingleton.h"
#include "platform/audio/AudioSource.h"

namespace breakroom::game {

class ButtonsSoundController : public LazySingleton<ButtonsSoundController> {
public:
    std::string _audioClipName;
    platform::engine::Ref<platform::audio::AudioSource> audioSource;

    void PlayButtonSound();

protected:
    void Awake() override;

private:
    platform::engine::Routine HookUp();
};

}  // namespace breakroom::game
