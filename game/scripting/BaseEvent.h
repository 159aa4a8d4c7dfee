#pragma once
// The records EventManager carries: an identifier and a map of argument texts by name, and
// typed records that add one argument and put its text form under the argument's name at
// construction (BoolEvent "True"/"False", IntEvent decimal digits, FloatEvent the shortest
// form, StringEvent the string, ObjectEvent "<name> (<kind>)").

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/Object.h"

namespace breakroom::game {

class BaseEvent {
public:
    using Params = std::map<std::string, std::string>;

    explicit BaseEvent(std::string identifier) : identifier(std::move(identifier)) {}
    virtual ~BaseEvent() = default;

    std::string identifier;

    virtual Params& GenericParams() { return _genericParams; }
    virtual const Params& GenericParams() const { return _genericParams; }

protected:
    Params _genericParams;
};

class BoolEvent : public BaseEvent {
public:
    BoolEvent(std::string identifier, bool argument, const std::string& argumentName);
    bool argument;
};

class IntEvent : public BaseEvent {
public:
    IntEvent(std::string identifier, std::int32_t argument, const std::string& argumentName);
    std::int32_t argument;
};

class FloatEvent : public BaseEvent {
public:
    FloatEvent(std::string identifier, float argument, const std::string& argumentName);
    float argument;
};

class StringEvent : public BaseEvent {
public:
    StringEvent(std::string identifier, std::string argument, const std::string& argumentName);
    std::string argument;
};

class ObjectEvent : public BaseEvent {
public:
    ObjectEvent(std::string identifier, platform::engine::Object* argument,
                const std::string& argumentName);
    platform::engine::Ref<platform::engine::Object> argument;
};

}  // namespace breakroom::game
