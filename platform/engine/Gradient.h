#pragma once
// A colour gradient over 0..1 (a ring that turns from red to green as it fills, a shadow
// that fades): colour keys and alpha keys kept apart, so that colour and transparency can
// change at different points, blended linearly or held in steps.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace breakroom::platform::engine {

struct GradientColorKey {
    engine::Color color;  // only r, g and b are used; alpha comes from the alpha keys
    float time = 0;       // 0..1
    constexpr bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;  // 0..1
    float time = 0;   // 0..1
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode {
    Blend,  // linear blend between the two keys around t
    Fixed,  // steps: the first key at or after t (the next key's colour holds up to its time)
};

class Gradient {
public:
    // As many keys as a gradient can hold of each kind, as in common engine editors.
    static constexpr std::size_t kMaxKeys = 8;

    // White and opaque everywhere: colour keys white at 0 and 1, alpha keys 1 at 0 and 1.
    Gradient();

    // The colour at t (clamped to 0..1; NaN counts as 0): red, green and blue from the colour
    // keys, alpha from the alpha keys, each held at its first or last key outside the keys.
    engine::Color Evaluate(float t) const;

    // Replaces the keys, each list sorted by time (equal times keep their order). Refused
    // (returns false, keeps the present keys, says why in `whyRefused` when given) when a
    // list is empty or has more than kMaxKeys keys, or a key time is not within 0..1.
    bool SetKeys(std::span<const GradientColorKey> colorKeys,
                 std::span<const GradientAlphaKey> alphaKeys, std::string* whyRefused = nullptr);

    std::span<const GradientColorKey> ColorKeys() const { return _colorKeys; }
    std::span<const GradientAlphaKey> AlphaKeys() const { return _alphaKeys; }

    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace breakroom::platform::engine
