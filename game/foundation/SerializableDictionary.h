#pragma once
// A map that keeps its pairs in the order they were first added and can be saved by an
// editor that only knows lists: before saving, its pairs are written into `keys` and
// `values`; after loading, the map is rebuilt from them. The localization table and other
// content maps are of this kind.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace breakroom::game {

template <typename K, typename V, typename Hash = std::hash<K>, typename Equal = std::equal_to<K>>
class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;

    // The saved form: equally long lists of keys and of values, pair by pair. Present only
    // between loading and OnAfterDeserialize (or after OnBeforeSerialize).
    std::vector<K> keys;
    std::vector<V> values;

    // A fresh, empty map.
    static SerializableDictionary New() { return {}; }

    // Adds the pair at the end; false (and no change) when the key is present.
    bool TryAdd(const K& key, V value) {
        if (_index.contains(key))
            return false;
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return true;
    }
    // The value of the key, added at the end with a default value when missing. A key keeps
    // its place when its value is replaced.
    V& operator[](const K& key) {
        auto it = _index.find(key);
        if (it != _index.end())
            return _entries[it->second].second;
        _index.emplace(key, _entries.size());
        return _entries.emplace_back(key, V{}).second;
    }
    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    // Lookups by any type the map's hash and equality accept without making a K (a
    // std::string_view into a map keyed by std::string with TransparentStringHash).
    template <typename Q>
    requires(
        !std::is_same_v<Q, K> && requires { typename Hash::is_transparent; } &&
        requires { typename Equal::is_transparent; }) const V* Find(const Q& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool ContainsKey(const K& key) const { return _index.contains(key); }
    // Removes the pair; the others keep their order. False when the key is missing.
    bool Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end())
            return false;
        std::size_t at = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : _index) {
            if (i > at)
                --i;
        }
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    // The pairs in order. Read-only, so that a key cannot change behind the map's back;
    // values change through operator[] or Find.
    typename std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    // Writes the pairs into `keys` and `values`, in the map's order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(_entries.size());
        values.reserve(_entries.size());
        for (const auto& [k, v] : _entries) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // Replaces the map with the pairs of `keys` and `values` (a later duplicate key overwrites
    // the value of an earlier one, at the earlier one's place) and empties the lists. Lists of
    // different lengths cannot be paired: refused (false, with the reason in `whyRefused`
    // when given), and the map and the lists are left as they are.
    bool OnAfterDeserialize(std::string* whyRefused = nullptr) {
        if (keys.size() != values.size()) {
            if (whyRefused) {
                *whyRefused = fmt::format("the saved map has {} keys but {} values", keys.size(),
                                          values.size());
            }
            return false;
        }
        Clear();
        for (std::size_t i = 0; i < keys.size(); ++i)
            (*this)[keys[i]] = std::move(values[i]);
        keys.clear();
        values.clear();
        return true;
    }

    bool operator==(const SerializableDictionary& o) const { return _entries == o._entries; }

private:
    std::vector<Entry> _entries;
    std::unordered_map<K, std::size_t, Hash, Equal> _index;
};

// A hash of strings that also hashes std::string_view and C strings, so that string-keyed
// maps can be searched without making a std::string.
struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The content maps of the game: tag to number, language id to text, and a localization
// table from tag to the texts of that tag by language id (searched by std::string_view).
using StringIntDictionary = SerializableDictionary<std::string, int>;
using IntStringDictionary = SerializableDictionary<int, std::string>;
using LocalizationDictionary = SerializableDictionary<std::string, IntStringDictionary,
                                                      TransparentStringHash, std::equal_to<>>;

}  // namespace breakroom::game
