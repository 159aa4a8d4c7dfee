#pragma once
// VariableTable: named values, the storage of the global variables store and of an object's
// local variables. Names are matched exactly (case-sensitive). Reading an absent name gives
// none; writing creates the variable.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/vscript/Value.h"

namespace breakroom::platform::vscript {

class VariableTable {
public:
    // The value under the name, or none. The reference stays valid until the name is removed.
    const Value& Get(std::string_view name) const;
    // The stored value, or nullptr when absent.
    const Value* Find(std::string_view name) const;
    void Set(std::string_view name, Value value);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    bool Remove(std::string_view name);
    void Clear() { _values.clear(); }
    std::size_t Count() const { return _values.size(); }
    // Every variable, by name, for saving and tools.
    const std::map<std::string, Value, std::less<>>& All() const { return _values; }

private:
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace breakroom::platform::vscript
