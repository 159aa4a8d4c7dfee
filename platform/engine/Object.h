#pragma once
// Object is the base of everything the engine can destroy: scene objects, components and
// resources. Ref<T> is the weak reference to one: it reads empty once its target is destroyed,
// which is how callers test for a destroyed object. Main thread only (the count is not atomic).

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace breakroom::platform::engine {

namespace detail {
// Shared between an object and the Refs to it; freed when the last of them lets go. The
// instance id lives here rather than in the object, which keeps components small (the frame
// step walks them one after another).
struct LifeBlock {
    std::uint32_t holders = 1;  // the object itself plus each Ref
    bool alive = true;
    std::uint64_t id = 0;
};
inline void Retain(LifeBlock* b) {
    if (b)
        ++b->holders;
}
inline void Release(LifeBlock* b) {
    if (b && --b->holders == 0)
        delete b;
}
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique within the process, never reused.
    std::uint64_t GetInstanceID() const { return _life->id; }
    // False once the engine has destroyed the object (its memory may still be about to go).
    bool IsAlive() const { return _life->alive; }

protected:
    Object();
    // Marks the object destroyed for every Ref before its memory is released.
    void MarkDestroyed() { _life->alive = false; }

private:
    template <typename T>
    friend class Ref;
    detail::LifeBlock* _life;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target), _life(target ? LifeOf(target) : nullptr) {
        detail::Retain(_life);
    }
    Ref(T& target) : Ref(&target) {}
    Ref(const Ref& o) : _ptr(o._ptr), _life(o._life) { detail::Retain(_life); }
    Ref(Ref&& o) noexcept : _ptr(o._ptr), _life(o._life) {
        o._ptr = nullptr;
        o._life = nullptr;
    }
    template <typename U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Ref(const Ref<U>& o)
        : Ref(static_cast<T*>(o.Get())) {}
    ~Ref() { detail::Release(_life); }

    Ref& operator=(const Ref& o) {
        if (this != &o) {
            detail::Retain(o._life);
            detail::Release(_life);
            _ptr = o._ptr;
            _life = o._life;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            detail::Release(_life);
            _ptr = o._ptr;
            _life = o._life;
            o._ptr = nullptr;
            o._life = nullptr;
        }
        return *this;
    }

    // The target, or nullptr when empty or destroyed.
    T* Get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    // Two refs are equal when they reach the same live target; all empty refs are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // A ref of another type to the same target when it is one (dynamic_cast), else empty.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    static detail::LifeBlock* LifeOf(const T* t) {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from Object");
        return static_cast<const Object*>(t)->_life;
    }
    T* _ptr = nullptr;
    detail::LifeBlock* _life = nullptr;
};

}  // namespace breakroom::platform::engine
