#pragma once
// ScriptError: the failure of a scripting step (a variable of the wrong type where a number is
// needed, a number outside the int range, a required reference left unset). Steps throw it;
// the layer catches it where it runs content (an action list stops at the failing action, a
// condition check fails, a bus subscriber is skipped) and writes it to the log, so it never
// leaves a frame.

#include <stdexcept>
#include <string>
#include <string_view>

namespace breakroom::platform::vscript {

class ScriptError : public std::runtime_error {
public:
    enum class Kind { InvalidCast, Conversion, Overflow, MissingReference };

    ScriptError(Kind kind, std::string_view message);

    Kind kind() const { return _kind; }

    // "Invalid cast: <what>"; the message names the variable, the held type and the need.
    static ScriptError InvalidCast(std::string_view what) { return {Kind::InvalidCast, what}; }
    // "Conversion error: <what>"
    static ScriptError Conversion(std::string_view what) { return {Kind::Conversion, what}; }
    // "Overflow: <what>"
    static ScriptError Overflow(std::string_view what) { return {Kind::Overflow, what}; }
    // "Missing reference: <what>"
    static ScriptError MissingReference(std::string_view what) {
        return {Kind::MissingReference, what};
    }

private:
    Kind _kind;
};

}  // namespace breakroom::platform::vscript
