#pragma once
// Helpers the game's code calls on values: rounding an amount to a step and turning a
// PascalCase name into words. (The interface helpers of the same family live with the UI.)

#include <cstdint>
#include <string>
#include <string_view>

namespace breakroom::game {

class Extensions {
public:
    Extensions() = delete;

    // value / roundUp rounded to the nearest whole number (halves to even), times roundUp,
    // at least roundUp, truncated to an int: RoundUp(1250, 100) is 1200, RoundUp(10, 100) is
    // 100. Results beyond the int range saturate; roundUp 0 gives 0.
    static std::int32_t RoundUp(float value, std::int32_t roundUp);

    // A space before every upper-case ASCII letter except the first character:
    // "CashRewardPopup" -> "Cash Reward Popup", "ABC" -> "A B C".
    static std::string ToSentence(std::string_view s);
};

}  // namespace breakroom::game
