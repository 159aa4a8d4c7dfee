/*
 * Writes a path's segments as a JSON Pointer; a path with no segments gives an empty string.
 */
#include "platform/content/JsonPath.h"

namespace breakroom::platform::content {

std::string JsonPath::ToPointer() const {
    std::string out;
    for (const Segment& s : _segments) {
        out += '/';
        if (s.isIndex) {
            out += std::to_string(s.index);
            continue;
        }
        // Escaped so that a slash inside a name is not read as a separator: `a/b` becomes `a~1b`.
        for (char c : s.member) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
    }
    return out;
}

}  // namespace breakroom::platform::content
