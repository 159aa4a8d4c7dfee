#pragma once
// The sounds the game's code plays by kind; the kind's name is the clip's name in the sound
// manager's table.

#include <string_view>

namespace breakroom::game {

enum class AudioClips {
    Jump = 0,
    Land = 1,
    Dead = 2,
    UI = 3,
    ChangeColor = 4,
    MusicGamePlay = 5,
};

constexpr std::string_view ToString(AudioClips clip) {
    switch (clip) {
        case AudioClips::Jump:
            return "Jump";
        case AudioClips::Land:
            return "Land";
        case AudioClips::Dead:
            return "Dead";
        case AudioClips::UI:
            return "UI";
        case AudioClips::ChangeColor:
            return "ChangeColor";
        case AudioClips::MusicGamePlay:
            return "MusicGamePlay";
    }
    return "";
}

}  // namespace breakroom::game
