#pragma once
// ConditionVariableCompare: the scripting layer's comparison of a variable's number (read for
// the target; absent reads 0) with a number property: "the level is at least 3".

#include "platform/vscript/Condition.h"
#include "platform/vscript/Property.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::platform::vscript {

class ConditionVariableCompare : public Condition {
public:
    enum class Comparison { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };

    VariableReference variable;
    Comparison comparison = Comparison::Equal;
    NumberProperty value = 0.0f;

    bool Check(engine::SceneObject* target) override {
        const float a = variable.GetNumber(target);
        const float b = value.Get(target);
        switch (comparison) {
            case Comparison::Equal:
                return a == b;
            case Comparison::NotEqual:
                return a != b;
            case Comparison::Greater:
                return a > b;
            case Comparison::GreaterOrEqual:
                return a >= b;
            case Comparison::Less:
                return a < b;
            case Comparison::LessOrEqual:
                return a <= b;
        }
        return false;
    }
};

}  // namespace breakroom::platform::vscript
