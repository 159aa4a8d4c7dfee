#pragma once
// Copies and identity comparison. The game's records are C++ values: copying one copies
// everything it holds (strings, vectors, maps, nested records), so a deep copy is the value's
// own copy. That is what the analytics queue needs of its parameter maps (name -> number, text
// or bool): the queued copy shares nothing with the caller's map. Objects the engine owns (scene
// objects, components, resources) are referred to by Ref and are never copied; a copy keeps
// referring to the same object, as an identity-keyed deep copy would for shared references.

#include <cstddef>
#include <functional>

namespace breakroom::game {

class ObjectExtensions {
public:
    ObjectExtensions() = delete;

    template <typename T>
    static T Copy(const T& value) {
        return value;
    }
};

// Equality and hashing by identity (the address), for maps keyed by objects.
struct ReferenceEqualityComparer {
    template <typename T>
    std::size_t operator()(const T* p) const noexcept {
        return std::hash<const void*>{}(p);
    }
    template <typename T>
    bool operator()(const T* a, const T* b) const noexcept {
        return a == b;
    }
};

}  // namespace breakroom::game
