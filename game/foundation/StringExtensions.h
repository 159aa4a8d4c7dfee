#pragma once
// Text helpers shared by the whole game: the short number formats of cash, prices and
// rewards ("1.23K", "995K", "12.3M", "1.2B"), filters of special characters and searches
// with a chosen comparison.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace breakroom::game {

// How two strings are compared. Case is folded for ASCII letters only; other characters
// (UTF-8 sequences included) compare byte for byte.
enum class StringComparison { Ordinal, OrdinalIgnoreCase };

class StringExtensions {
public:
    StringExtensions() = delete;

    // Prices. Below 1000 the plain integer (negative values included); above, three
    // significant digits at most, truncated, with K, M or B: 1000 -> "1K", 1239 -> "1.23K",
    // 9999 -> "9.99K", 12345 -> "12.3K", 123456 -> "123K", 1234567 -> "1.23M",
    // 12345678 -> "12.3M", 123456789 -> "123M", 1234567890 -> "1.2B".
    static std::string FormatNumber(std::int64_t n);
    static std::string FormatNumber(std::uint64_t n);
    // Upgrade amounts. Below 10000 the value with exactly two decimals ("1.50"); from 10000
    // in K, from 1000000 in M, from 1000000000 in B, like the whole-number form but with up to
    // two decimals in M and B. NaN and the infinities are written "NaN", "Infinity" and
    // "-Infinity".
    static std::string FormatNumber(float n);
    // Other integer types go to the 64-bit forms (a plain int would otherwise be ambiguous).
    template <std::signed_integral T>
    static std::string FormatNumber(T n) {
        return FormatNumber(static_cast<std::int64_t>(n));
    }
    template <std::unsigned_integral T>
    static std::string FormatNumber(T n) {
        return FormatNumber(static_cast<std::uint64_t>(n));
    }

    // The cash counter: plain up to 9999, then whole K up to 9999999 ("12K", "995K" at one
    // million, "1230K"), whole M up to 9999999999, then whole B.
    static std::string FormatNumberOver10K(std::int64_t n);
    // Like FormatNumber without decimals: 1234 -> "1K", 1999 -> "2K", 1234567 -> "1M".
    static std::string FormatNumberNoDecimals(std::int64_t n);
    // Reward amounts: above 9999999 as FormatNumber; otherwise grouped by three
    // ("1,234,567"), and nothing at all for 0.
    static std::string FormatNumberOverTenMillion(std::int64_t n);

    // Keeps only ASCII letters, digits, "." and "_".
    static std::string RemoveSpecialCharacters(std::string_view s);
    // Keeps only ASCII letters, digits and "_".
    static std::string RemoveSpecialCharactersAndPunctuaction(std::string_view s);

    // The index of the first string of `list` that contains `item`, or -1.
    static int FindIndexContains(std::span<const std::string> list, std::string_view item,
                                 StringComparison comparison);
    // Whether `source` contains `toCheck` (an empty `toCheck` is contained in any string).
    static bool Contains(std::string_view source, std::string_view toCheck,
                         StringComparison comparison);
};

}  // namespace breakroom::game
