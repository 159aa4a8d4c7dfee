#pragma once
// True when the number in `variable` (converted to a float for the target: numbers, bools and
// numeric text) is divisible by `denominator`: both non-zero and the floating-point remainder
// 0 (7.5 and 2.5 hold). Zero is not counted as divisible. A value that cannot be converted
// fails the check with a conversion error.

#include <cmath>

#include "platform/vscript/Condition.h"
#include "platform/vscript/Property.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ConditionVariableNumberRemainderisZero : public platform::vscript::Condition {
public:
    platform::vscript::VariableReference variable;
    platform::vscript::NumberProperty denominator = 0.0f;

    bool Check(platform::engine::SceneObject* target) override {
        const float a = variable.ConvertNumber(target);
        const float d = denominator.Get(target);
        return a != 0 && d != 0 && std::fmod(a, d) == 0;
    }
};

}  // namespace breakroom::game
