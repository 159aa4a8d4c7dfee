#pragma once
// Fixed values of the game's interface. Colors is the interface palette: the button, title
// and greyed-out colours that code sets on interface elements.

#include "game/foundation/HexColor.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

struct Constants {
    struct Colors {
        static constexpr platform::engine::Color YellowButton = *ParseHexColor("#FFB638");
        static constexpr platform::engine::Color GreenButton = *ParseHexColor("#5EC86B");
        static constexpr platform::engine::Color BlueTitleBackground = *ParseHexColor("#3E60E4FF");
        static constexpr platform::engine::Color GreenTitleBackground = *ParseHexColor("#00AD9A");
        static constexpr platform::engine::Color PurpleTitleBackground = *ParseHexColor("#7D16A6");
        static constexpr platform::engine::Color Greyed = {0.35f, 0.35f, 0.35f, 1};
        static constexpr platform::engine::Color BlueButton = *ParseHexColor("#2F88F9");
        static constexpr platform::engine::Color Blue = *ParseHexColor("#3E60E4");
        static constexpr platform::engine::Color LightBlueButton = *ParseHexColor("#4E93E9");
    };
};

}  // namespace breakroom::game
