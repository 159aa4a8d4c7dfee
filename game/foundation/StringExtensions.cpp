#include "game/foundation/StringExtensions.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/NumberPattern.h"

namespace breakroom::game {
namespace {

// One range of a short format: values from `from` up take this row until the next row's
// `from`. The amount subtracted is half a unit of the third significant digit, so that the
// patterns (which show three significant digits at most) truncate instead of rounding up.
struct Range {
    std::uint64_t from;
    std::uint64_t subtract;
    const NumberPattern& pattern;
    const char* suffix;
};

// The patterns of the short formats, parsed once. K, M and B scale by one, two and three
// thousands; the number after the letter is the most decimals shown.
struct Patterns {
    NumberPattern k2{"#,.##"}, k1{"#,.#"}, k0{"#,."};
    NumberPattern m2{"#,,.##"}, m1{"#,,.#"}, m0{"#,,."};
    NumberPattern b2{"#,,,.##"}, b1{"#,,,.#"}, b0{"#,,,."};
    NumberPattern twoDecimals{"0.00"};
    NumberPattern grouped{"##,###,###"};
};

const Patterns& P() {
    static const Patterns patterns;
    return patterns;
}

// `n` is at least the first range's `from`.
std::string FormatInRanges(std::uint64_t n, std::span<const Range> ranges) {
    const Range* row = &ranges.front();
    for (const Range& r : ranges) {
        if (n >= r.from)
            row = &r;
    }
    return row->pattern.Format(n - row->subtract) + row->suffix;
}

std::string FormatNumberPositive(std::uint64_t n) {
    static const Range ranges[] = {
        {1'000, 5, P().k2, "K"},
        {10'000, 50, P().k1, "K"},
        {100'000, 500, P().k0, "K"},
        {1'000'000, 5'000, P().m2, "M"},
        {10'000'000, 50'000, P().m1, "M"},
        {100'000'000, 500'000, P().m0, "M"},
        {1'000'000'000, 5'000'000, P().b1, "B"},
    };
    return FormatInRanges(n, ranges);
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string StringExtensions::FormatNumber(std::int64_t n) {
    if (n < 1000)
        return std::to_string(n);
    return FormatNumberPositive(static_cast<std::uint64_t>(n));
}

std::string StringExtensions::FormatNumber(std::uint64_t n) {
    // Written from the unsigned value itself: values past the signed range stay positive.
    if (n < 1000)
        return std::to_string(n);
    return FormatNumberPositive(n);
}

std::string StringExtensions::FormatNumber(float n) {
    const NumberPattern& twoDecimals = P().twoDecimals;
    if (!std::isfinite(n))
        return twoDecimals.Format(n);
    struct FloatRange {
        float below;
        float subtract;
        const NumberPattern& pattern;
        const char* suffix;
    };
    static const FloatRange ranges[] = {
        {100'000.0f, 50.0f, P().k1, "K"},
        {1'000'000.0f, 500.0f, P().k0, "K"},
        {10'000'000.0f, 5'000.0f, P().m2, "M"},
        {100'000'000.0f, 50'000.0f, P().m1, "M"},
        {1'000'000'000.0f, 500'000.0f, P().m0, "M"},
    };
    if (n < 10'000.0f)
        return twoDecimals.Format(n);
    for (const FloatRange& r : ranges) {
        // The subtraction is in single precision, as the value is held.
        if (n < r.below)
            return r.pattern.Format(n - r.subtract) + r.suffix;
    }
    return P().b2.Format(n - 5'000'000.0f) + "B";
}

std::string StringExtensions::FormatNumberOver10K(std::int64_t n) {
    if (n <= 9'999)
        return std::to_string(n);
    static const Range ranges[] = {
        {10'000, 50, P().k0, "K"},
        {100'000, 500, P().k0, "K"},
        {1'000'000, 5'000, P().k0, "K"},
        {10'000'000, 50'000, P().m0, "M"},
        {100'000'000, 500'000, P().m0, "M"},
        {1'000'000'000, 5'000'000, P().m0, "M"},
        {10'000'000'000, 50'000'000, P().b0, "B"},
    };
    return FormatInRanges(static_cast<std::uint64_t>(n), ranges);
}

std::string StringExtensions::FormatNumberNoDecimals(std::int64_t n) {
    if (n < 1'000)
        return std::to_string(n);
    static const Range ranges[] = {
        {1'000, 5, P().k0, "K"},
        {10'000, 50, P().k0, "K"},
        {100'000, 500, P().k0, "K"},
        {1'000'000, 5'000, P().m0, "M"},
        {10'000'000, 50'000, P().m0, "M"},
        {100'000'000, 500'000, P().m0, "M"},
        {1'000'000'000, 5'000'000, P().b0, "B"},
    };
    return FormatInRanges(static_cast<std::uint64_t>(n), ranges);
}

std::string StringExtensions::FormatNumberOverTenMillion(std::int64_t n) {
    if (n > 9'999'999)
        return FormatNumber(n);
    return P().grouped.Format(n);
}

std::string StringExtensions::RemoveSpecialCharacters(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (IsAsciiAlnum(c) || c == '.' || c == '_')
            out.push_back(c);
    }
    return out;
}

std::string StringExtensions::RemoveSpecialCharactersAndPunctuaction(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (IsAsciiAlnum(c) || c == '_')
            out.push_back(c);
    }
    return out;
}

int StringExtensions::FindIndexContains(std::span<const std::string> list, std::string_view item,
                                        StringComparison comparison) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Contains(list[i], item, comparison))
            return static_cast<int>(i);
    }
    return -1;
}

bool StringExtensions::Contains(std::string_view source, std::string_view toCheck,
                                StringComparison comparison) {
    if (toCheck.empty())
        return true;
    if (comparison == StringComparison::Ordinal) {
        return source.find(toCheck) != std::string_view::npos;
    }
    auto same = [](char a, char b) { return LowerAscii(a) == LowerAscii(b); };
    return std::search(source.begin(), source.end(), toCheck.begin(), toCheck.end(), same) !=
           source.end();
}

}  // namespace breakroom::game
