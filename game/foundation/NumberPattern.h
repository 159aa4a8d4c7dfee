#pragma once
// A custom numeric pattern such as "#,.##", "0.00" or "##,###,###", written the way the
// game's texts write short numbers, and applied to whole numbers and floats with a point as
// the decimal separator and a comma as the group separator whatever the device's language.
//
// The notation:
//  "0"  a digit that is always written (leading or trailing zeros included);
//  "#"  a digit written only when significant; the first integer placeholder takes all
//       the digits that do not fit;
//  "."  the decimal point (the first one counts; it is written only before fraction digits);
//  ","  between integer placeholders: group the integer digits by three ("1,234,567");
//       directly before the point (or after the last integer placeholder when there is no
//       point): divide the value by 1000 for each such comma ("#,." shows 12345 as 12);
//  anything else, text in single or double quotes and a character after "\" are copied.
// The value is rounded to as many decimals as there are placeholders after the point, halves
// away from zero, on its decimal digits (so 1.005 with "#.##" is 1.01); trailing fraction
// zeros past the last "0" placeholder are dropped. A minus sign leads the text when the value
// is negative and does not round to zero. "%", exponents and ";" sections are not part of
// the notation and are copied like other text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace breakroom::game {

class NumberPattern {
public:
    explicit NumberPattern(std::string_view pattern);

    std::string Format(std::int64_t value) const;
    std::string Format(std::uint64_t value) const;
    // A float is written from its value rounded to seven significant digits (halves away
    // from zero) before the pattern's own rounding. NaN and the infinities are written
    // "NaN", "Infinity" and "-Infinity".
    std::string Format(float value) const;

    // Parses and applies in one step.
    static std::string Format(std::int64_t value, std::string_view pattern) {
        return NumberPattern(pattern).Format(value);
    }
    static std::string Format(float value, std::string_view pattern) {
        return NumberPattern(pattern).Format(value);
    }

    int Decimals() const { return _fractionPlaceholders; }
    // How many times the value is divided by 1000 before it is written.
    int ThousandsScaling() const { return _scaling; }
    bool Grouping() const { return _grouping; }

private:
    enum class Kind { Digit, Zero, Point, Literal };
    struct Token {
        Kind kind;
        std::string text;  // for Literal
    };
    struct Digits;

    std::string Write(Digits digits) const;

    std::vector<Token> _tokens;
    int _integerPlaceholders = 0;
    int _minIntegerDigits = 0;  // placeholders from the first integer "0" to the point
    int _fractionPlaceholders = 0;
    int _minFractionDigits = 0;  // placeholders up to the last fraction "0"
    int _scaling = 0;
    bool _grouping = false;
};

}  // namespace breakroom::game
