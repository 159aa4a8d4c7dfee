#pragma once
// Enumeration values looked up by their name or by alias names, for content and tools that
// name values in their own words. C++ has no reflection, so each enumeration that wants this
// lists its values once in a table of EnumValueInfo, in declaration order.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace breakroom::game {

template <typename E>
struct EnumValueInfo {
    E value;
    std::string_view name;                  // the declared name, as written in code
    std::vector<std::string_view> aliases;  // any number of other names; the first is its alias
};

class EnumUtils {
public:
    EnumUtils() = delete;

    // The first value (in table order) whose name or one of whose aliases equals text,
    // ignoring ASCII case; none when nothing matches.
    template <typename E>
    static std::optional<E> ToEnum(std::string_view text,
                                   std::span<const EnumValueInfo<E>> values) {
        for (const auto& v : values) {
            if (EqualsIgnoreCase(v.name, text))
                return v.value;
            for (std::string_view alias : v.aliases) {
                if (EqualsIgnoreCase(alias, text))
                    return v.value;
            }
        }
        return std::nullopt;
    }

    // The first alias, in lower case, of the first value whose name or one of whose aliases
    // equals text ignoring ASCII case; empty when nothing matches or that value has no alias.
    template <typename E>
    static std::string ToAlias(std::string_view text, std::span<const EnumValueInfo<E>> values) {
        for (const auto& v : values) {
            bool match = EqualsIgnoreCase(v.name, text);
            for (std::size_t i = 0; !match && i < v.aliases.size(); ++i) {
                match = EqualsIgnoreCase(v.aliases[i], text);
            }
            if (match)
                return v.aliases.empty() ? std::string() : ToLowerAscii(v.aliases.front());
        }
        return {};
    }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static std::string ToLowerAscii(std::string_view s);
};

}  // namespace breakroom::game
