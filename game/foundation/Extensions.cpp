/*
 * Rounds amounts through MathUtils and splits names at their capitals.
 */
#include "game/foundation/Extensions.h"

#include "game/foundation/MathUtils.h"

namespace breakroom::game {

std::int32_t Extensions::RoundUp(float value, std::int32_t roundUp) {
    return MathUtils::RoundToValue(value, static_cast<float>(roundUp));
}

std::string Extensions::ToSentence(std::string_view s) {
    std::string out;
    // The extra quarter is only an estimate of the blanks; "ABC" grows from three characters to
    // five.
    out.reserve(s.size() + s.size() / 4);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && s[i] >= 'A' && s[i] <= 'Z')
            out.push_back(' ');
        out.push_back(s[i]);
    }
    return out;
}

}  // namespace breakroom::game
