/*
 * Builds the typed event records. Each constructor keeps its argument in typed form and also files
 * a text form under the caller's argument name, so a consumer can read the map without knowing the
 * record's type. The text is made once, at construction, and does not follow later changes to the
 * argument.
 */
#include "game/scripting/BaseEvent.h"

#include <fmt/format.h>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/vscript/KindName.h"

namespace breakroom::game {

namespace {

std::string TextOf(const platform::engine::Object* object) {
    using namespace platform::engine;
    // A null object gives empty text, so an ObjectEvent built with null still has an entry under
    // its argument name.
    if (!object)
        return {};
    std::string kind = platform::vscript::KindNameOf(*object);
    if (auto* o = dynamic_cast<const SceneObject*>(object))
        return fmt::format("{} ({})", o->name(), kind);
    if (auto* c = dynamic_cast<const Component*>(object))
        return fmt::format("{} ({})", c->name(), kind);
    if (auto* r = dynamic_cast<const Resource*>(object))
        return fmt::format("{} ({})", r->name(), kind);
    // An object that is none of the three types above is described by its kind alone.
    return kind;
}

}  // namespace

BoolEvent::BoolEvent(std::string identifier, bool argument, const std::string& argumentName)
    : BaseEvent(std::move(identifier)), argument(argument) {
    _genericParams.emplace(argumentName, argument ? "True" : "False");
}

IntEvent::IntEvent(std::string identifier, std::int32_t argument, const std::string& argumentName)
    : BaseEvent(std::move(identifier)), argument(argument) {
    _genericParams.emplace(argumentName, fmt::format("{}", argument));
}

FloatEvent::FloatEvent(std::string identifier, float argument, const std::string& argumentName)
    : BaseEvent(std::move(identifier)), argument(argument) {
    _genericParams.emplace(argumentName, fmt::format("{}", argument));
}

StringEvent::StringEvent(std::string identifier, std::string argument,
                         const std::string& argumentName)
    : BaseEvent(std::move(identifier)), argument(std::move(argument)) {
    // The member is read through this because the parameter of the same name was already moved
    // from in the initializer list.
    _genericParams.emplace(argumentName, this->argument);
}

ObjectEvent::ObjectEvent(std::string identifier, platform::engine::Object* argument,
                         const std::string& argumentName)
    : BaseEvent(std::move(identifier)), argument(argument) {
    _genericParams.emplace(argumentName, TextOf(argument));
}

}  // namespace breakroom::game
