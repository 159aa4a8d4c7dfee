#pragma once
// A pool that a data asset owns, so several scenes can share it: a stack of members ready for
// use, filled by its factory (FactorySO) on demand or ahead of time (Prewarm). Requesting
// takes from the stack or makes a new member; returning pushes back. Whoever unloads the
// asset calls OnUnload first, which empties the stack and allows a new prewarm.
//
// A data asset belongs to no world; its messages go to the log of the world running on this
// thread (World::Current()).

#include <span>
#include <stack>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/foundation/pools/FactorySO.h"
#include "platform/engine/World.h"

namespace breakroom::game {

namespace detail {
template <typename... Args>
void PoolLog(platform::engine::LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
    if (platform::engine::World* world = platform::engine::World::Current())
        world->log.Write(level, fmt::format(f, std::forward<Args>(args)...));
}
}  // namespace detail

template <typename T>
class PoolSO : public platform::engine::DataAsset {
public:
    std::stack<T, std::vector<T>> Available;
    bool HasBeenPrewarmed = false;

    virtual FactorySO<T>* Factory() const = 0;
    virtual void SetFactory(FactorySO<T>* factory) = 0;

    // A new member from the factory; an empty member (logged) when the pool has none.
    virtual T Create() {
        FactorySO<T>* factory = Factory();
        if (!factory) {
            detail::PoolLog(platform::engine::LogLevel::Error,
                            "Pool {} has no factory to make members with", name());
            return T{};
        }
        return factory->Create();
    }
    // Pushes `num` new members, once per load: a second prewarm is refused with a warning.
    virtual void Prewarm(int num) {
        if (HasBeenPrewarmed) {
            detail::PoolLog(platform::engine::LogLevel::Warning,
                            "Pool {} has already been prewarmed.", name());
            return;
        }
        for (int i = 0; i < num; ++i)
            Available.push(Create());
        HasBeenPrewarmed = true;
    }
    // A member from the stack, or a new one when it is empty.
    virtual T Request() {
        if (!Available.empty()) {
            T member = std::move(Available.top());
            Available.pop();
            return member;
        }
        return Create();
    }
    virtual std::vector<T> Request(int num) {
        std::vector<T> members;
        for (int i = 0; i < num; ++i)
            members.push_back(Request());
        return members;
    }
    virtual void Return(T member) { Available.push(std::move(member)); }
    virtual void Return(std::span<const T> members) {
        for (const T& m : members)
            Return(m);
    }
    virtual void OnUnload() {
        Available = {};
        HasBeenPrewarmed = false;
    }
};

}  // namespace breakroom::game
