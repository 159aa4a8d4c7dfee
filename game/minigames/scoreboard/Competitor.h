#pragma once
// One entry of a score board's ranking table, and one row of a board on screen.

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::ui {
class Image;
class Text;
}  // namespace breakroom::platform::ui

namespace breakroom::game {

struct Competitor {
    // The caller's id for the competitor; -1 marks an empty slot.
    std::int32_t competitorId = -1;
    std::string competitorName;
    platform::engine::Color nameColor = platform::engine::Color::White();
    std::int32_t score = 0;
    bool isThePlayer = false;
};

struct ScoreText {
    // A label for the people who edit the board.
    std::string name;
    platform::engine::Ref<platform::ui::Text> scoreTextUIElement;
    platform::engine::Ref<platform::ui::Image> backGroundImage;
    // Longer names are cut to this many characters and end in "...".
    std::int32_t maxCharsForName = 12;
};

}  // namespace breakroom::game
