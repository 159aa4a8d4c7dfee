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
            Entry& e = _entries[i];
            if (e.key == key)
                return &e.value;
            if (!e.key)
                return nullptr;
        }
    }
    const V* Find(const void* key) const { return const_cast<PointerTable*>(this)->Find(key); }

    // The value for key, made with V{} when absent.
    V& operator[](const void* key) {
        if ((_count + 1) * 4 > _entries.size() * 3)
            Grow();
        for (std::size_t i = Slot(key);; i = (i + 1) & _mask) {
            Entry& e = _entries[i];
            if (e.key == key)
                return e.value;
            if (!e.key) {
                e.key = key;
                e.value = V{};
                ++_count;
                return e.value;
            }
        }
    }

    bool Erase(const void* key) {
        if (_count == 0)
            return false;
        std::size_t i = Slot(key);
        while (_entries[i].key != key) {
            if (!_entries[i].key)
                return false;
            i = (i + 1) & _mask;
        }
        // Shift later entries of the same run back into the hole.
        std::size_t hole = i;
        for (std::size_t j = (i + 1) & _mask; _entries[j].key; j = (j + 1) & _mask) {
            std::size_t home = Slot(_entries[j].key);
            // j may move to the hole when its home is not in (hole, j] cyclically.
            bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (!between) {
                _entries[hole] = _entries[j];
                hole = j;
            }
        }
        _entries[hole] = Entry{};
        --_count;
        return true;
    }

    std::size_t size() const { return _count; }

private:
    struct Entry {
        const void* key = nullptr;
        V value{};
    };

    std::size_t Slot(const void* key) const {
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        h = (h >> 4) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> _shift) & _mask;
    }

    void Grow() {
        std::vector<Entry> old = std::move(_entries);
        std::size_t capacity = old.empty() ? 64 : old.size() * 2;
        _entries.assign(capacity, Entry{});
        _mask = capacity - 1;
        _shift = 64 - static_cast<unsigned>(std::countr_zero(capacity));
        _count = 0;
        for (Entry& e : old) {
            if (e.key)
                (*this)[e.key] = e.value;
        }
    }

    std::vector<Entry> _entries;
    std::size_t _count = 0;
    std::size_t _mask = 0;
    unsigned _shift = 58;
};

}  // namespace breakroom::platform::ui::detail
