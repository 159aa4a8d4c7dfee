#pragma once
// Small sequence helpers: a copy with one more element, and a walk over every index tuple
// of a many-dimensional array.

#include <cstddef>
#include <span>
#include <vector>

namespace breakroom::game {

class ArrayExtensions {
public:
    ArrayExtensions() = delete;

    // A new sequence: the elements of `sequence` (none when it is empty) followed by item.
    template <typename T>
    static std::vector<T> AddToArray(std::span<const T> sequence, const T& item) {
        std::vector<T> out;
        out.reserve(sequence.size() + 1);
        out.assign(sequence.begin(), sequence.end());
        out.push_back(item);
        return out;
    }
    template <typename T>
    static std::vector<T> AddItem(std::span<const T> sequence, const T& item) {
        return AddToArray(sequence, item);
    }

    // Calls action(indices) for every index tuple of an array with these lengths, one per
    // dimension, the last index varying fastest. Nothing for an array with no elements.
    template <typename Action>
    static void ForEach(std::span<const std::size_t> lengths, Action&& action) {
        if (lengths.empty())
            return;
        for (std::size_t n : lengths) {
            if (n == 0)
                return;
        }
        std::vector<std::size_t> indices(lengths.size(), 0);
        while (true) {
            action(std::span<const std::size_t>(indices));
            std::size_t d = lengths.size();
            while (d > 0) {
                --d;
                if (++indices[d] < lengths[d])
                    break;
                indices[d] = 0;
                if (d == 0)
                    return;
            }
        }
    }
};

}  // namespace breakroom::game
