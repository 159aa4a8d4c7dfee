#pragma once
// Callback<Args...>: a member function bound to its owner (or a free function), comparable by
// identity, so that whoever subscribed it can unsubscribe exactly that callback later:
//
//   bus.Subscribe("level-done", Callback<SceneObject*>::Bind<&Door::Open>(*this));
//   bus.Unsubscribe("level-done", Callback<SceneObject*>::Bind<&Door::Open>(*this));
//
// Two callbacks are equal when they name the same function on the same owner. When the owner
// is an engine object, the callback knows once it has been destroyed (IsAlive), so a list
// holding it skips it instead of calling into freed memory. Copying and calling allocate
// nothing.

#include <type_traits>

#include "platform/engine/Object.h"

namespace breakroom::platform::vscript {

template <typename... Args>
class Callback {
public:
    Callback() = default;

    template <auto Method, typename T>
    static Callback Bind(T& owner) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>,
                      "Bind<&Type::Method>(owner) takes a member function");
        Callback c;
        c._owner = const_cast<void*>(static_cast<const void*>(&owner));
        c._thunk = &CallMember<Method, T>;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            c._life = engine::Ref<engine::Object>(
                const_cast<engine::Object*>(static_cast<const engine::Object*>(&owner)));
            c._tracked = true;
        }
        return c;
    }

    template <auto Function>
    static Callback Bind() {
        Callback c;
        c._thunk = &CallFree<Function>;
        return c;
    }

    bool IsSet() const { return _thunk != nullptr; }
    // False once an engine-object owner has been destroyed (and for an unset callback).
    bool IsAlive() const { return _thunk && (!_tracked || _life.IsValid()); }
    // The owner, nullptr for a free function.
    const void* owner() const { return _owner; }

    void operator()(Args... args) const { _thunk(_owner, args...); }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a._owner == b._owner && a._thunk == b._thunk;
    }

private:
    using Thunk = void (*)(void*, Args...);

    template <auto Method, typename T>
    static void CallMember(void* owner, Args... args) {
        (static_cast<T*>(owner)->*Method)(args...);
    }
    template <auto Function>
    static void CallFree(void*, Args... args) {
        Function(args...);
    }

    void* _owner = nullptr;
    Thunk _thunk = nullptr;
    engine::Ref<engine::Object> _life;
    bool _tracked = false;
};

}  // namespace breakroom::platform::vscript
