#pragma once
// Composite formats: a text with numbered format items such as "Day {0}", "{0:00}:{1:00}" or
// "{0:#,.##}K", filled in from a list of arguments. The game's localized texts and its short
// number formats are written in this notation.
//
// A format item is "{index[,alignment][:formatString]}":
//  - index: which argument (0, 1, ...);
//  - alignment: a width the item is padded to with blanks, on the left when positive and on
//    the right when negative (at most 1000);
//  - formatString, for numbers: "D" or "Dn" (whole numbers, at least n digits), "F" or "Fn"
//    (n decimals, 2 without n), "N" or "Nn" (like F with the digits grouped by three), "G" (the
//    plain form), or a custom pattern of NumberPattern ("00", "0.00", "#,.##"). Texts ignore
//    the format string.
// "{{" and "}}" write a brace. A brace that opens no item or closes none, an index past the
// arguments, a bad alignment or a "D" format for a fraction makes the format invalid: the
// functions then say why instead of writing a half-filled text.
//
//   std::string out;
//   CompositeFormat::TryFormat("{0:00}:{1:00}", {FormatArgument(1), FormatArgument(5)}, out);

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace breakroom::game {

// One argument: a whole number, a single-precision number or a text (which must outlive the
// call).
class FormatArgument {
public:
    FormatArgument(std::int64_t v) : _value(v) {}
    FormatArgument(std::int32_t v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArgument(float v) : _value(v) {}
    FormatArgument(std::string_view v) : _value(v) {}
    FormatArgument(const std::string& v) : _value(std::string_view(v)) {}
    FormatArgument(const char* v) : _value(std::string_view(v)) {}

    const std::variant<std::int64_t, float, std::string_view>& value() const { return _value; }
    // The argument without a format string: decimal digits, the shortest form of the float
    // ("1.5", "3"), the text itself.
    void AppendPlain(std::string& out) const;

private:
    std::variant<std::int64_t, float, std::string_view> _value;
};

class CompositeFormat {
public:
    CompositeFormat() = delete;

    // Formats into `out` (replacing what it held). False when the format is invalid for these
    // arguments, with the reason in `why` when given; `out` is then unspecified.
    static bool TryFormat(std::string_view format, std::span<const FormatArgument> args,
                          std::string& out, std::string* why = nullptr);
    static bool TryFormat(std::string_view format, std::initializer_list<FormatArgument> args,
                          std::string& out, std::string* why = nullptr) {
        return TryFormat(format, std::span<const FormatArgument>(args.begin(), args.size()), out,
                         why);
    }

    // The indices the format's items name, ascending and each once; none when the format is
    // malformed (a stray brace, a bad item), with the reason in `why` when given.
    static std::optional<std::vector<int>> Placeholders(std::string_view format,
                                                        std::string* why = nullptr);

    // One value with a format string of the notation above ("00", "F2", "#,.##"): false when
    // the format string does not apply to the value.
    static bool TryFormatValue(const FormatArgument& value, std::string_view formatString,
                               std::string& out, std::string* why = nullptr);
};

}  // namespace breakroom::game
