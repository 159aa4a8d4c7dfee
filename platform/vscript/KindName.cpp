#include "platform/vscript/KindName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace breakroom::platform::vscript {

std::string KindName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep the last component of a plain qualified name; template arguments stay as they are.
    if (name.find('<') == std::string::npos) {
        if (auto at = name.rfind("::"); at != std::string::npos)
            name.erase(0, at + 2);
    }
    return name;
}

}  // namespace breakroom::platform::vscript
