#pragma once
// Runs the gameplay music: starts the MusicGamePlay loop at 0.7 volume on its first frame and
// stops it when switched off.

#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class BackgroundSound : public platform::engine::Component {
public:
    static constexpr float kMusicVolume = 0.7f;

protected:
    void Start() override;
    void OnDisable() override;
};

}  // namespace breakroom::game
