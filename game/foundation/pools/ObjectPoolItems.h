#pragma once
// The pool items the game's code asks the ObjectPooler for by kind; the kind's name is the
// item name in the scene's pool.

#include <string_view>

namespace breakroom::game {

enum class ObjectPoolItems {
    LandEffect = 0,
    LoopAudioSource = 1,
    DeadEffect = 2,
};

// "LandEffect", "LoopAudioSource", "DeadEffect".
constexpr std::string_view ToString(ObjectPoolItems item) {
    switch (item) {
        case ObjectPoolItems::LandEffect:
            return "LandEffect";
        case ObjectPoolItems::LoopAudioSource:
            return "LoopAudioSource";
        case ObjectPoolItems::DeadEffect:
            return "DeadEffect";
    }
    return "";
}

}  // namespace breakroom::game
