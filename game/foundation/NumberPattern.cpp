#include "game/foundation/NumberPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace breakroom::game {

// A number as its decimal digits: the value is 0.d1 d2 d3 ... x 10^pointPos, with no leading
// or trailing zeros in `digits` (zero has none at all). Rounding works on these digits, so
// that a half is a decimal half and not a nearby binary value.
struct NumberPattern::Digits {
    bool negative = false;
    std::string digits;
    int pointPos = 0;

    void Normalize() {
        std::size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            digits.clear();
            return;
        }
        digits.erase(0, lead);
        pointPos -= static_cast<int>(lead);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps the first `keep` digits, rounding the magnitude half away from zero.
    void RoundToDigits(int keep) {
        if (keep >= static_cast<int>(digits.size()))
            return;
        if (keep < 0) {
            digits.clear();
            return;
        }
        bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                // All nines (or nothing kept): the carry adds a digit in front.
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
        Normalize();
    }

    void RoundToDecimals(int decimals) { RoundToDigits(pointPos + decimals); }

    static Digits FromMagnitude(bool negative, std::uint64_t magnitude) {
        Digits d;
        d.negative = negative;
        if (magnitude != 0) {
            d.digits = std::to_string(magnitude);
            d.pointPos = static_cast<int>(d.digits.size());
            d.Normalize();
        }
        return d;
    }

    // The float's exact binary value written in decimal, then rounded to seven significant
    // digits, the precision a float is shown with.
    static Digits FromFloat(float value) {
        Digits d;
        d.negative = std::signbit(value);
        // 119 decimals after the first digit hold every digit of any float exactly.
        char buf[160];
        std::snprintf(buf, sizeof buf, "%.119e", std::fabs(static_cast<double>(value)));
        std::string_view text(buf);
        std::size_t e = text.find('e');
        d.digits.reserve(120);
        d.digits.push_back(text[0]);
        d.digits.append(text.substr(2, e - 2));
        d.pointPos = std::atoi(buf + e + 1) + 1;
        d.Normalize();
        d.RoundToDigits(7);
        return d;
    }
};

NumberPattern::NumberPattern(std::string_view pattern) {
    bool pointSeen = false;
    int firstIntegerZero = -1;
    int commaPos = -1;  // integer placeholders before the latest run of commas
    int commaRun = 0;

    auto literal = [this](std::string_view text) {
        if (text.empty())
            return;
        if (!_tokens.empty() && _tokens.back().kind == Kind::Literal) {
            _tokens.back().text.append(text);
        } else {
            _tokens.push_back({Kind::Literal, std::string(text)});
        }
    };

    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
            case '0':
            case '#':
                if (!pointSeen) {
                    if (c == '0' && firstIntegerZero < 0)
                        firstIntegerZero = _integerPlaceholders;
                    ++_integerPlaceholders;
                } else {
                    ++_fractionPlaceholders;
                    if (c == '0')
                        _minFractionDigits = _fractionPlaceholders;
                }
                _tokens.push_back({c == '0' ? Kind::Zero : Kind::Digit, {}});
                break;
            case '.':
                if (!pointSeen) {
                    pointSeen = true;
                    _tokens.push_back({Kind::Point, {}});
                }
                break;
            case ',':
                // Only commas after an integer placeholder mean anything. A run of commas
                // at one place scales if it ends up right before the point; any other run
                // turns grouping on.
                if (!pointSeen && _integerPlaceholders > 0) {
                    if (commaPos == _integerPlaceholders) {
                        ++commaRun;
                    } else {
                        if (commaPos >= 0)
                            _grouping = true;
                        commaPos = _integerPlaceholders;
                        commaRun = 1;
                    }
                }
                break;
            case '\\':
                if (i + 1 < pattern.size()) {
                    literal(pattern.substr(i + 1, 1));
                    ++i;
                } else {
                    literal("\\");
                }
                break;
            case '\'':
            case '"': {
                std::size_t end = pattern.find(c, i + 1);
                if (end == std::string_view::npos)
                    end = pattern.size();
                literal(pattern.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            default:
                literal(pattern.substr(i, 1));
                break;
        }
    }
    if (commaPos >= 0) {
        if (commaPos == _integerPlaceholders) {
            _scaling = commaRun;
        } else {
            _grouping = true;
        }
    }
    _minIntegerDigits = firstIntegerZero < 0 ? 0 : _integerPlaceholders - firstIntegerZero;
}

std::string NumberPattern::Format(std::int64_t value) const {
    // The magnitude of the most negative value does not fit a signed 64-bit integer.
    std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
    return Write(Digits::FromMagnitude(value < 0, magnitude));
}

std::string NumberPattern::Format(std::uint64_t value) const {
    return Write(Digits::FromMagnitude(false, value));
}

std::string NumberPattern::Format(float value) const {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    return Write(Digits::FromFloat(value));
}

std::string NumberPattern::Write(Digits d) const {
    d.pointPos -= 3 * _scaling;
    d.RoundToDecimals(_fractionPlaceholders);

    std::string integer;
    if (d.pointPos > 0) {
        auto n = static_cast<std::size_t>(d.pointPos);
        integer = d.digits.substr(0, n);
        integer.append(n - integer.size(), '0');
    }
    std::string fraction;
    for (int j = 0; j < _fractionPlaceholders; ++j) {
        int at = d.pointPos + j;
        bool inside = at >= 0 && at < static_cast<int>(d.digits.size());
        fraction.push_back(inside ? d.digits[static_cast<std::size_t>(at)] : '0');
    }
    while (static_cast<int>(fraction.size()) > _minFractionDigits && fraction.back() == '0') {
        fraction.pop_back();
    }
    const bool zero = d.digits.empty();
    if (static_cast<int>(integer.size()) < _minIntegerDigits) {
        integer.insert(0, static_cast<std::size_t>(_minIntegerDigits) - integer.size(), '0');
    }

    std::string out;
    if (d.negative && !zero)
        out.push_back('-');

    const int length = static_cast<int>(integer.size());
    auto emit = [&](int index) {
        out.push_back(integer[static_cast<std::size_t>(index)]);
        int fromRight = length - 1 - index;
        if (_grouping && fromRight > 0 && fromRight % 3 == 0)
            out.push_back(',');
    };

    int placeholder = 0;  // integer placeholders written so far
    int fractionIndex = 0;
    bool inFraction = false;
    for (const Token& token : _tokens) {
        switch (token.kind) {
            case Kind::Literal:
                out.append(token.text);
                break;
            case Kind::Point:
                if (_integerPlaceholders == 0) {
                    for (int i = 0; i < length; ++i)
                        emit(i);
                }
                if (!fraction.empty())
                    out.push_back('.');
                inFraction = true;
                break;
            case Kind::Digit:
            case Kind::Zero:
                if (inFraction) {
                    if (fractionIndex < static_cast<int>(fraction.size())) {
                        out.push_back(fraction[static_cast<std::size_t>(fractionIndex)]);
                    }
                    ++fractionIndex;
                    break;
                }
                // Digits line up from the right; the first placeholder also takes every
                // digit that has no placeholder of its own.
                {
                    int fromRight = _integerPlaceholders - 1 - placeholder;
                    int first = placeholder == 0 ? 0 : length - 1 - fromRight;
                    for (int i = std::max(first, 0); i <= length - 1 - fromRight; ++i)
                        emit(i);
                }
                ++placeholder;
                break;
        }
    }
    return out;
}

}  // namespace breakroom::game
