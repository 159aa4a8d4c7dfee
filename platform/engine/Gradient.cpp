#include "platform/engine/Gradient.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace breakroom::platform::engine {
namespace {

using engine::Color;

// Why a key list cannot be stored, or empty when it can.
template <typename Key>
std::string CheckKeys(std::span<const Key> keys, const char* what) {
    if (keys.empty())
        return fmt::format("there are no {} keys", what);
    if (keys.size() > Gradient::kMaxKeys) {
        return fmt::format("{} {} keys, at most {} are allowed", keys.size(), what,
                           Gradient::kMaxKeys);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        float t = keys[i].time;
        if (!(t >= 0 && t <= 1)) {
            return fmt::format("{} key {} has time {}, outside 0..1", what, i, t);
        }
    }
    return {};
}

template <typename Key>
std::vector<Key> Sorted(std::span<const Key> keys) {
    std::vector<Key> out(keys.begin(), keys.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return out;
}

// The index of the first key at or after t, and the blend weight of that key against the
// one before it. Keys are sorted and there is at least one.
struct Position {
    std::size_t after;  // the key at or after t (the last key past the end)
    float weight;       // 0..1 towards keys[after] from keys[after - 1]; 1 at or outside the keys
};

template <typename Key>
Position Locate(const std::vector<Key>& keys, float t) {
    auto it = std::lower_bound(keys.begin(), keys.end(), t,
                               [](const Key& k, float time) { return k.time < time; });
    if (it == keys.begin())
        return {0, 1};
    if (it == keys.end())
        return {keys.size() - 1, 1};
    const Key& k1 = *it;
    const Key& k0 = *(it - 1);
    // k0.time < t <= k1.time, so the gap is positive.
    float w = (t - k0.time) / (k1.time - k0.time);
    return {static_cast<std::size_t>(it - keys.begin()), w};
}

}  // namespace

Gradient::Gradient()
    : _colorKeys{{Color::White(), 0}, {Color::White(), 1}}, _alphaKeys{{1, 0}, {1, 1}} {}

Color Gradient::Evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const bool blend = _mode == GradientMode::Blend;

    Position c = Locate(_colorKeys, t);
    Color rgb = _colorKeys[c.after].color;
    if (blend && c.weight < 1) {
        rgb = Color::LerpUnclamped(_colorKeys[c.after - 1].color, rgb, c.weight);
    }

    Position a = Locate(_alphaKeys, t);
    float alpha = _alphaKeys[a.after].alpha;
    if (blend && a.weight < 1) {
        float a0 = _alphaKeys[a.after - 1].alpha;
        alpha = a0 + (alpha - a0) * a.weight;
    }
    return {rgb.r, rgb.g, rgb.b, alpha};
}

bool Gradient::SetKeys(std::span<const GradientColorKey> colorKeys,
                       std::span<const GradientAlphaKey> alphaKeys, std::string* whyRefused) {
    std::string why = CheckKeys(colorKeys, "colour");
    if (why.empty())
        why = CheckKeys(alphaKeys, "alpha");
    if (!why.empty()) {
        if (whyRefused)
            *whyRefused = std::move(why);
        return false;
    }
    _colorKeys = Sorted(colorKeys);
    _alphaKeys = Sorted(alphaKeys);
    return true;
}

}  // namespace breakroom::platform::engine
