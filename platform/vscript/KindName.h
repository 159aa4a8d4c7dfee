#pragma once
// The class name of a scripting kind without its namespaces ("ActionWaitScalable"), for
// messages about a kind that was made in code and so has no registered name at hand.

#include <string>
#include <typeinfo>

namespace breakroom::platform::vscript {

std::string KindName(const std::type_info& type);

template <typename T>
std::string KindNameOf(const T& object) {
    return KindName(typeid(object));
}

}  // namespace breakroom::platform::vscript
