/*
 * Fills numbered items into a text in one left-to-right walk. Parse does the scanning and hands
 * literal stretches and items to two callbacks, so TryFormat, which writes the result, and
 * Placeholders, which only gathers indices, accept the same syntax. TryFormat passes each item's
 * argument to TryFormatValue, which chooses between the plain form, whole-number digits and a
 * NumberPattern, and then pads what that call appended. A failure anywhere ends the walk with
 * false and a reason in `why` if the caller gave one; text appended before it stays in the output.
 */
#include "game/foundation/CompositeFormat.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/foundation/NumberPattern.h"

namespace breakroom::game {
namespace {

constexpr int kMaxAlignment = 1000;

struct Item {
    int index = 0;
    int alignment = 0;
    std::string_view formatString;
};

// Walks the format: literal text goes to `text`, each item to `item`. Returns false with the
// reason in `why` at the first malformed place.
template <typename Text, typename OnItem>
bool Parse(std::string_view format, Text&& text, OnItem&& item, std::string* why) {
    // Positions are reported counting from one. Errors inside an item point at its opening brace,
    // not at the character where scanning stopped.
    auto fail = [&](std::size_t at, std::string_view what) {
        if (why)
            *why = fmt::format("{} at character {} of \"{}\"", what, at + 1, format);
        return false;
    };
    // `i` is the scan position and `literal` the start of the text not yet handed on; whatever
    // consumes a brace or an item must move both.
    std::size_t i = 0;
    std::size_t literal = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                // The slice takes in the first brace of the pair and the scan skips the second, so
                // "a}}b" hands on "a}" and later "b".
                text(format.substr(literal, i + 1 - literal));
                i += 2;
                literal = i;
                continue;
            }
            return fail(i, "a \"}\" that closes no item");
        }
        if (c != '{') {
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            text(format.substr(literal, i + 1 - literal));
            i += 2;
            literal = i;
            continue;
        }
        text(format.substr(literal, i - literal));
        const std::size_t open = i;
        ++i;
        Item it;
        std::size_t digits = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            // Tested before the next digit is added, so the index stays below about a million and
            // cannot overflow an int, however many digits follow.
            if (it.index > 100000)
                return fail(open, "an item index too large");
            it.index = it.index * 10 + (format[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0)
            return fail(open, "a \"{\" without an item number");
        while (i < format.size() && format[i] == ' ')
            ++i;
        if (i < format.size() && format[i] == ',') {
            ++i;
            while (i < format.size() && format[i] == ' ')
                ++i;
            bool negative = false;
            if (i < format.size() && format[i] == '-') {
                negative = true;
                ++i;
            }
            std::size_t alignDigits = 0;
            int width = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
                // The width sticks at one above the limit, so a long run of digits neither
                // overflows nor slips past the check below.
                width = std::min(width * 10 + (format[i] - '0'), kMaxAlignment + 1);
                ++i;
                ++alignDigits;
            }
            if (alignDigits == 0 || width > kMaxAlignment)
                return fail(open, "a bad alignment");
            it.alignment = negative ? -width : width;
            while (i < format.size() && format[i] == ' ')
                ++i;
        }
        if (i < format.size() && format[i] == ':') {
            const std::size_t start = ++i;
            // An opening brace ends the format string too, so "{0:0{" is refused as not closed;
            // braces cannot be escaped inside an item.
            while (i < format.size() && format[i] != '}' && format[i] != '{')
                ++i;
            it.formatString = format.substr(start, i - start);
        }
        if (i >= format.size() || format[i] != '}')
            return fail(open, "an item that is not closed");
        ++i;
        // Literal text resumes after the closing brace. The callback can end the walk by returning
        // false, and is then the one that fills in `why`.
        literal = i;
        if (!item(it, open))
            return false;
    }
    text(format.substr(literal));
    return true;
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx), so a two-byte accented
// letter takes one place when padding.
std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A standard numeric format ("D2", "F", "N0", "G"): its letter and precision (-1 without).
bool StandardFormat(std::string_view f, char& letter, int& precision) {
    // One letter and at most two digits fit; anything longer, such as "#,##0", is left to the
    // custom patterns.
    if (f.empty() || f.size() > 3)
        return false;
    // Clearing this bit turns a lower-case ASCII letter into upper case, so "d2" is read as "D2".
    letter = static_cast<char>(f[0] & ~0x20);
    if (letter != 'D' && letter != 'F' && letter != 'N' && letter != 'G')
        return false;
    precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (char c : f.substr(1)) {
            if (c < '0' || c > '9')
                return false;
            precision = precision * 10 + (c - '0');
        }
    }
    return true;
}

// Spells F and N as custom patterns: 'N' without a precision gives "#,##0.00", 'F' with 0 gives
// just "0".
std::string NumberPatternFor(char letter, int precision) {
    std::string pattern = letter == 'N' ? "#,##0" : "0";
    const int decimals = precision < 0 ? 2 : precision;
    if (decimals > 0) {
        pattern.push_back('.');
        pattern.append(static_cast<std::size_t>(decimals), '0');
    }
    return pattern;
}

}  // namespace

void FormatArgument::AppendPlain(std::string& out) const {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string_view>) {
                out.append(v);
            } else {
                fmt::format_to(std::back_inserter(out), "{}", v);
            }
        },
        _value);
}

bool CompositeFormat::TryFormatValue(const FormatArgument& value, std::string_view formatString,
                                     std::string& out, std::string* why) {
    // Past this point the value is an int64 or a float, so exactly one of `whole` and `fraction`
    // below is set; the dereferences of `fraction` rely on that.
    if (formatString.empty() || std::holds_alternative<std::string_view>(value.value())) {
        value.AppendPlain(out);
        return true;
    }
    char letter = 0;
    int precision = -1;
    const auto* whole = std::get_if<std::int64_t>(&value.value());
    const auto* fraction = std::get_if<float>(&value.value());
    if (StandardFormat(formatString, letter, precision)) {
        if (letter == 'G') {
            value.AppendPlain(out);
            return true;
        }
        if (letter == 'D') {
            if (!whole) {
                if (why)
                    *why = fmt::format("the format \"{}\" is for whole numbers", formatString);
                return false;
            }
            // Negated as unsigned because the lowest int64 has no positive counterpart, and
            // negating it as signed would overflow.
            const std::uint64_t magnitude = *whole < 0 ? 0ULL - static_cast<std::uint64_t>(*whole)
                                                       : static_cast<std::uint64_t>(*whole);
            const std::string digits = std::to_string(magnitude);
            if (*whole < 0)
                out.push_back('-');
            // The precision counts digits only, not the sign: -5 with "D3" becomes "-005".
            if (precision > static_cast<int>(digits.size()))
                out.append(static_cast<std::size_t>(precision) - digits.size(), '0');
            out.append(digits);
            return true;
        }
        if (precision > 99) {
            if (why)
                *why = fmt::format("the format \"{}\" asks for too many decimals", formatString);
            return false;
        }
        const NumberPattern pattern(NumberPatternFor(letter, precision));
        out += whole ? pattern.Format(*whole) : pattern.Format(*fraction);
        return true;
    }
    // Every format string StandardFormat turns down is taken as a custom pattern, "00" as well as
    // "D2x".
    const NumberPattern pattern(formatString);
    out += whole ? pattern.Format(*whole) : pattern.Format(*fraction);
    return true;
}

bool CompositeFormat::TryFormat(std::string_view format, std::span<const FormatArgument> args,
                                std::string& out, std::string* why) {
    // Cleared before anything is read, so neither the format nor a text argument may point into
    // `out`.
    out.clear();
    return Parse(
        format, [&](std::string_view text) { out.append(text); },
        [&](const Item& item, std::size_t at) {
            // No sign is ever parsed, so the index cannot be negative and only the upper bound
            // needs a test.
            if (item.index >= static_cast<int>(args.size())) {
                if (why) {
                    *why = fmt::format(
                        "the item {{{}}} at character {} of \"{}\" has no value "
                        "({} given)",
                        item.index, at + 1, format, args.size());
                }
                return false;
            }
            // Marks where this item's text begins, so the padding measures and shifts this item
            // alone and not the text before it.
            const std::size_t start = out.size();
            if (!TryFormatValue(args[static_cast<std::size_t>(item.index)], item.formatString, out,
                                why))
                return false;
            const std::size_t width = static_cast<std::size_t>(std::abs(item.alignment));
            const std::size_t written = CodePoints(std::string_view(out).substr(start));
            if (written < width) {
                // With 42, "{0,5}" puts three blanks before the number and "{0,-5}" puts them
                // after it. A value wider than the alignment is kept whole.
                if (item.alignment > 0) {
                    out.insert(start, width - written, ' ');
                } else {
                    out.append(width - written, ' ');
                }
            }
            return true;
        },
        why);
}

std::optional<std::vector<int>> CompositeFormat::Placeholders(std::string_view format,
                                                              std::string* why) {
    std::vector<int> indices;
    if (!Parse(
            format, [](std::string_view) {},
            [&](const Item& item, std::size_t) {
                indices.push_back(item.index);
                return true;
            },
            why))
        return std::nullopt;
    // std::unique drops only adjacent repeats, so the sort has to come first: "{1} {0} {1}"
    // collects 1, 0, 1 and returns 0, 1.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

}  // namespace breakroom::game
