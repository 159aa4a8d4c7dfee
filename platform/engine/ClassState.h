#pragma once
// Class-wide state that the game's design asks for (static flags, singleton slots) registers
// a reset function here. Every new World runs them all, so each test starts from a clean slate.

#include <vector>

namespace breakroom::platform::engine {

class ClassStateRegistry {
public:
    using ResetFn = void (*)();
    static void Register(ResetFn fn) { Functions().push_back(fn); }
    static void ResetAll() {
        for (ResetFn fn : Functions())
            fn();
    }

private:
    // Function-local so registration from static initialisers of any unit is safe.
    static std::vector<ResetFn>& Functions() {
        static std::vector<ResetFn> fns;
        return fns;
    }
};

// Declare as an inline static member: `static inline ClassStateReset _reset{[] { ... }};`
struct ClassStateReset {
    explicit ClassStateReset(ClassStateRegistry::ResetFn fn) { ClassStateRegistry::Register(fn); }
};

}  // namespace breakroom::platform::engine
