/*
 * Finds, writes and removes named values in one ordered map, whose transparent comparator lets a
 * string_view be looked up without building a string.
 */
#include "platform/vscript/VariableTable.h"

namespace breakroom::platform::vscript {

namespace {
// Lets Get return a reference for an absent name, one that outlives the call.
const Value kNone;
}

const Value& VariableTable::Get(std::string_view name) const {
    const Value* v = Find(name);
    return v ? *v : kNone;
}

const Value* VariableTable::Find(std::string_view name) const {
    auto it = _values.find(name);
    return it == _values.end() ? nullptr : &it->second;
}

void VariableTable::Set(std::string_view name, Value value) {
    auto it = _values.find(name);
    if (it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(name), std::move(value));
    }
}

bool VariableTable::Remove(std::string_view name) {
    auto it = _values.find(name);
    if (it == _values.end())
        return false;
    _values.erase(it);
    return true;
}

}  // namespace breakroom::platform::vscript
