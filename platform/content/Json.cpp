/*
 * Describes, compares and prints JSON values for the content readers and writers. Comparing and
 * printing walk the value recursively: Same ignores the order of object members, while AppendText
 * keeps it and lays the text out by nesting depth. FloatToJson picks the number form that later
 * prints short.
 */
#include "platform/content/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace breakroom::platform::content {

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            const auto& s = value.get_ref<const std::string&>();
            constexpr std::size_t kMax = 40;
            if (s.size() <= kMax)
                return Json(s).dump();
            return Json(s.substr(0, kMax)).dump() + "...";
        }
        case Json::value_t::array:
            return value.empty() ? "an empty list" : "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return value.dump();
        // Binary and discarded values, which nlohmann has beside the JSON types.
        default:
            return "a value of an unknown type";
    }
}

Json FloatToJson(float value) {
    if (!std::isfinite(value))
        return nullptr;  // JSON has no infinities; readers refuse non-finite numbers
    // The bound keeps the cast well inside the int64 range; 3.0f becomes 3, while 2e9f goes on as
    // a double.
    if (value == std::floor(value) && std::fabs(value) < 1e9f)
        return static_cast<std::int64_t>(value);
    // The shortest text that reads back as this float, read as a double: the double then
    // prints as the same short text.
    char buf[32];
    // For 0.1f this gives `0.1`, where a plain cast to double would print 0.10000000149011612.
    // to_chars writes no terminator, so one is added for strtod.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc())
        return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

namespace {

// With `==`, ordered objects would compare member by member in file order, so they are matched by
// key here. With equal sizes and unique keys, finding each key of `a` in `b` is enough.
bool Same(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !Same(*it, *other))
                return false;
        }
        return true;
    }
    // Order counts in lists, but the items still go through Same because they may hold objects.
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i]))
                return false;
        }
        return true;
    }
    // Numbers compare by value across integer and float forms (nlohmann's rule).
    return a == b;
}

}  // namespace

bool SameDocument(const Json& a, const Json& b) {
    return Same(a, b);
}

namespace {

// An empty list is refused so that it falls through to dump and prints as `[]`.
bool IsShortNumberList(const Json& value) {
    if (!value.is_array() || value.empty() || value.size() > 4)
        return false;
    for (const Json& item : value) {
        if (!item.is_number())
            return false;
    }
    return true;
}

// The caller has already indented the first line, so `depth` only places what follows: members at
// depth + 1, the closing bracket at depth. {"a": [1, 2]} at depth 0 gives `{`, then `"a": [1, 2]`
// after two spaces, then `}`.
void AppendText(const Json& value, int depth, std::string& out) {
    const auto newline = [&out](int level) {
        out += '\n';
        out.append(static_cast<std::size_t>(level) * 2, ' ');
    };
    if (value.is_object() && !value.empty()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            out += first ? "" : ",";
            first = false;
            newline(depth + 1);
            // Dumped as a JSON string so that quotes and control characters in the name are
            // escaped.
            out += Json(it.key()).dump();
            out += ": ";
            AppendText(*it, depth + 1, out);
        }
        newline(depth);
        out += '}';
    } else if (value.is_array() && !value.empty() && !IsShortNumberList(value)) {
        out += '[';
        bool first = true;
        for (const Json& item : value) {
            out += first ? "" : ",";
            first = false;
            newline(depth + 1);
            AppendText(item, depth + 1, out);
        }
        newline(depth);
        out += ']';
    } else if (IsShortNumberList(value)) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + value[i].dump();
        out += ']';
    } else {
        out += value.dump();  // a scalar, `[]` or `{}`
    }
}

}  // namespace

std::string ContentText(const Json& document) {
    std::string out;
    AppendText(document, 0, out);
    out += '\n';
    return out;
}

}  // namespace breakroom::platform::content
