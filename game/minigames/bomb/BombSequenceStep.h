#pragma once
// The parts of a bomb the player works, and one step of a defusing sequence: which part, the
// picture and tint that show it on screen, the bomb's rotation that faces it, and the part's
// own object (its mesh renderer's material carries the outline that flashes as a hint).

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

enum class Sequence : std::int32_t {
    BlueButton = 0,
    GreenButton = 1,
    OrangeButton = 2,
    RedButton = 3,
    GreenCable = 4,
    RedCable = 5,
    VioletCable = 6,
};

struct BombSequenceStep {
    Sequence sequence = Sequence::BlueButton;
    platform::engine::Ref<platform::ui::Sprite> sprite;
    platform::engine::Color color = platform::engine::Color::White();
    // The bomb's local Euler angles (degrees) that show this part to the camera.
    platform::engine::Vec3 rotation;
    platform::engine::Ref<platform::engine::SceneObject> transform;
};

}  // namespace breakroom::game
