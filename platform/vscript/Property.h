#pragma once
// Number, bool and colour properties: a value set in content that is either a constant or
// the value of a variable, read for a target (the variable resolved against it).
//
//   NumberProperty speed = 2.5f;                                  // a constant
//   NumberProperty scale = NumberProperty::FromVariable(VariableReference::Global("scale"));
//   float v = scale.Get(target);  // throws ScriptError when the variable holds no number

#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::platform::vscript {

template <typename T>
class Property {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                      std::is_same_v<T, engine::Color>,
                  "properties hold numbers, bools or colours");

public:
    enum class Source : std::uint8_t { Constant, Variable };

    Property() = default;
    Property(T value) : constant(value) {}
    static Property FromVariable(VariableReference reference) {
        Property p;
        p.source = Source::Variable;
        p.variable = std::move(reference);
        return p;
    }

    Source source = Source::Constant;
    T constant{};
    VariableReference variable;

    // The constant, or the variable's value for the target: absent reads as 0, false or
    // clear; a value of another type throws ScriptError (InvalidCast).
    T Get(engine::SceneObject* target) const {
        if (source == Source::Constant)
            return constant;
        if constexpr (std::is_same_v<T, float>) {
            return variable.GetNumber(target);
        } else if constexpr (std::is_same_v<T, bool>) {
            return variable.GetBool(target);
        } else {
            return variable.GetColor(target);
        }
    }
};

using NumberProperty = Property<float>;
using BoolProperty = Property<bool>;
using ColorProperty = Property<engine::Color>;

}  // namespace breakroom::platform::vscript
