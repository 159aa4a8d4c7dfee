#pragma once
// Shader property names ("_Color", "_EmissionColor", "_OutlineWidth") and their ids. An id is
// a small number that stands for one name for as long as the program runs, in every world, so
// code may look one up once for a whole class and keep it. Main thread only.

#include <string_view>

namespace breakroom::platform::render {

struct ShaderProperty {
    // The id of the name, made on first use.
    static int ToID(std::string_view name);
    // The name of an id, or "" for a number that is no id.
    static std::string_view Name(int id);
};

}  // namespace breakroom::platform::render
