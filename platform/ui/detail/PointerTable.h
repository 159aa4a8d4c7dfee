#pragma once
// A small open-addressing map from object addresses to a value, for lookups on the hit-test
// path where a node-based map costs more than the test itself. Linear probing; erasing shifts
// the following entries back, so there are no tombstones. Main thread only.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace breakroom::platform::ui::detail {

template <typename V>
class PointerTable {
public:
    // The value for key, or nullptr.
    V* Find(const void* key) {
        if (_count == 0)
            return nullptr;
        for (std::size_t i = Slot(key);; i = (i + 1) & _mask) {
            const void* k = _keys[i];
            if (k == key)
                return &_values[i];
            if (!k)
                return nullptr;
        }
    }
    const V* Find(const void* key) const { return const_cast<PointerTable*>(this)->Find(key); }

    // The value for key, made with V{} when absent.
    V& operator[](const void* key) {
        if ((_count + 1) * 4 > _keys.size() * 3)
            Grow();
        for (std::size_t i = Slot(key);; i = (i + 1) & _mask) {
            if (_keys[i] == key)
                return _values[i];
            if (!_keys[i]) {
                _keys[i] = key;
                _values[i] = V{};
                ++_count;
                return _values[i];
            }
        }
    }

    bool Erase(const void* key) {
        if (_count == 0)
            return false;
        std::size_t i = Slot(key);
        while (_keys[i] != key) {
            if (!_keys[i])
                return false;
            i = (i + 1) & _mask;
        }
        // Shift later entries of the same run back into the hole.
        std::size_t hole = i;
        for (std::size_t j = (i + 1) & _mask; _keys[j]; j = (j + 1) & _mask) {
            std::size_t home = Slot(_keys[j]);
            // j may move to the hole when its home is not in (hole, j] cyclically.
            bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (!between) {
                _keys[hole] = _keys[j];
                _values[hole] = _values[j];
                hole = j;
            }
        }
        _keys[hole] = nullptr;
        _values[hole] = V{};
        --_count;
        return true;
    }

    std::size_t size() const { return _count; }

    // Makes room for `count` entries without growing again.
    void Reserve(std::size_t count) {
        while (count * 4 > _keys.size() * 3)
            Grow();
    }

private:
    std::size_t Slot(const void* key) const {
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        h = (h >> 4) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> _shift) & _mask;
    }

    void Grow() {
        std::vector<const void*> oldKeys = std::move(_keys);
        std::vector<V> oldValues = std::move(_values);
        std::size_t capacity = oldKeys.empty() ? 64 : oldKeys.size() * 2;
        _keys.assign(capacity, nullptr);
        _values.assign(capacity, V{});
        _mask = capacity - 1;
        _shift = 64 - static_cast<unsigned>(std::countr_zero(capacity));
        _count = 0;
        for (std::size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i])
                (*this)[oldKeys[i]] = oldValues[i];
        }
    }

    // Keys apart from values: a probe reads only keys, eight to a cache line.
    std::vector<const void*> _keys;
    std::vector<V> _values;
    std::size_t _count = 0;
    std::size_t _mask = 0;
    unsigned _shift = 58;
};

}  // namespace breakroom::platform::ui::detail
