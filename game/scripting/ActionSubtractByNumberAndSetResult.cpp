/*
 * Rounds both operands to whole numbers, subtracts them in 64 bits and stores the difference as a
 * float.
 */
#include "game/scripting/ActionSubtractByNumberAndSetResult.h"

#include <cstdint>

#include <fmt/format.h>

#include "platform/vscript/ScriptError.h"

namespace breakroom::game {

namespace {

// The field name goes into the error text, so a failure shows which operand was out of range.
std::int32_t ToInt(float number, const char* field) {
    auto rounded = platform::vscript::RoundToInt32HalfToEven(number);
    if (!rounded)
        throw platform::vscript::ScriptError::Overflow(
            fmt::format("{} {} is outside the int range", field, number));
    return *rounded;
}

}  // namespace

bool ActionSubtractByNumberAndSetResult::InstantExecute(platform::engine::SceneObject* target,
                                                        platform::vscript::ActionList&, int) {
    const std::int32_t a = ToInt(numberToSubstract.Get(target), "numberToSubstract");
    const std::int32_t b = ToInt(value.Get(target), "value");
    // Computed wide, so that extreme operands give their true difference instead of wrapping.
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    // A float holds whole numbers exactly up to 16777216, so 16777216 minus -1 is stored as
    // 16777216, not 16777217.
    result.Set(nullptr, platform::vscript::Value(static_cast<float>(difference)));
    return true;
}

}  // namespace breakroom::game
