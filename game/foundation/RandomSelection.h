#pragma once
// Picking at random and shuffling in place, on a given random generator or on the current
// world's. Uniform integers exclude their upper bound.

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace breakroom::game {

namespace random_detail {
inline platform::engine::Random& CurrentRandom() {
    // Outside a world (tools) a fixed generator keeps the helpers usable.
    static platform::engine::Random fallback;
    platform::engine::World* w = platform::engine::World::Current();
    return w ? w->random : fallback;
}
}  // namespace random_detail

// The element at a uniform index. The list must not be empty.
template <typename T>
const T& PickRandom(std::span<const T> items, platform::engine::Random& random) {
    return items[static_cast<std::size_t>(
        random.Range(0, static_cast<std::int32_t>(items.size())))];
}
template <typename T>
const T& PickRandom(const std::vector<T>& items,
                    platform::engine::Random& random = random_detail::CurrentRandom()) {
    return PickRandom(std::span<const T>(items), random);
}
// A uniformly chosen key. The map must not be empty.
template <typename K, typename V>
const K& PickRandom(const std::map<K, V>& map,
                    platform::engine::Random& random = random_detail::CurrentRandom()) {
    auto it = map.begin();
    std::advance(it, random.Range(0, static_cast<std::int32_t>(map.size())));
    return it->first;
}

// A random subset of `qty` elements without repetition (all of them, in random order, when qty
// is larger). The order comes from a key drawn per element by a generator made for this call,
// seeded from `random`, so runs stay reproducible.
template <typename T>
std::vector<T> PickRandom(const std::vector<T>& items, std::int32_t qty,
                          platform::engine::Random& random = random_detail::CurrentRandom()) {
    platform::engine::Random local(random.NextU32());
    std::vector<std::pair<std::int32_t, std::size_t>> keyed;
    keyed.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        keyed.emplace_back(static_cast<std::int32_t>(local.NextU32() & 0x7fffffff), i);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<T> out;
    for (std::size_t i = 0; i < keyed.size() && static_cast<std::int32_t>(i) < qty; ++i) {
        out.push_back(items[keyed[i].second]);
    }
    return out;
}

// `qty` independent picks; empty when the list is empty.
template <typename T>
std::vector<T> PickRandomWithDuplicates(
    const std::vector<T>& items, std::int32_t qty,
    platform::engine::Random& random = random_detail::CurrentRandom()) {
    std::vector<T> out;
    if (items.empty())
        return out;
    for (std::int32_t i = 0; i < qty; ++i)
        out.push_back(PickRandom(items, random));
    return out;
}

// A uniformly chosen value among the declared ones (the caller lists them).
template <typename E>
E PickRandomEnum(std::span<const E> declared,
                 platform::engine::Random& random = random_detail::CurrentRandom()) {
    return PickRandom(declared, random);
}

// Fisher-Yates, in place: while n > 1, k uniform in [0, n), n -= 1, swap items k and n.
// A list of one element draws no number.
template <typename T>
void Shuffle(std::vector<T>& items,
             platform::engine::Random& random = random_detail::CurrentRandom()) {
    auto n = static_cast<std::int32_t>(items.size());
    while (n > 1) {
        std::int32_t k = random.Range(0, n);
        --n;
        std::swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(n)]);
    }
}

// The index drawn in proportion to the weights: -1 for no weights or when none is above 0.
// Weights not above 0 are never drawn.
// The index that the value r in [0, 1] picks: the first whose running share of the weights
// reaches r, and the last weight above 0 for an r past a sum that rounding left short of 1.
std::int32_t GetWeightedIndexAt(std::span<const float> weights, float r);
std::int32_t GetRandomWeightedIndex(
    std::span<const float> weights,
    platform::engine::Random& random = random_detail::CurrentRandom());
std::int32_t GetRandomWeightedIndex(
    const std::vector<std::int32_t>& weights,
    platform::engine::Random& random = random_detail::CurrentRandom());

// A uniform float in [min, max] rounded to a step as Extensions::RoundUp does.
std::int32_t RandomRangeRoundUp(float min, float max, std::int32_t roundUp,
                                platform::engine::Random& random = random_detail::CurrentRandom());

}  // namespace breakroom::game
