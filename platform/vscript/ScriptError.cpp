/*
 * Builds the error text from a prefix chosen by kind and the caller's message: InvalidCast with
 * "x" reads "Invalid cast: x".
 */
#include "platform/vscript/ScriptError.h"

#include <fmt/format.h>

namespace breakroom::platform::vscript {

namespace {
std::string_view Prefix(ScriptError::Kind kind) {
    switch (kind) {
        case ScriptError::Kind::InvalidCast:
            return "Invalid cast";
        case ScriptError::Kind::Conversion:
            return "Conversion error";
        case ScriptError::Kind::Overflow:
            return "Overflow";
        case ScriptError::Kind::MissingReference:
            return "Missing reference";
    }
    // Reached only by a value outside the enumerators, as each of the four returns above.
    return "Error";
}
}  // namespace

ScriptError::ScriptError(Kind kind, std::string_view message)
    : std::runtime_error(fmt::format("{}: {}", Prefix(kind), message)), _kind(kind) {}

}  // namespace breakroom::platform::vscript
