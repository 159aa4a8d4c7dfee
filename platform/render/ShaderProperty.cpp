#include "platform/render/ShaderProperty.h"

#include <deque>
#include <string>

namespace breakroom::platform::render {

namespace {
// Ids index this list. A deque keeps the names in place as it grows, so views stay valid.
std::deque<std::string>& Names() {
    static std::deque<std::string> names;
    return names;
}
}  // namespace

int ShaderProperty::ToID(std::string_view name) {
    std::deque<std::string>& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

std::string_view ShaderProperty::Name(int id) {
    const std::deque<std::string>& names = Names();
    if (id < 0 || static_cast<std::size_t>(id) >= names.size())
        return {};
    return names[static_cast<std::size_t>(id)];
}

}  // namespace breakroom::platform::render
