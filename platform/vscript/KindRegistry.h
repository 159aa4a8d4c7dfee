#pragma once
// KindRegistry: the scripting kinds content can name, by class name: actions
// ("ActionWaitScalable"), conditions ("ConditionCompareChildCount") and triggers
// ("IgniterEventReceive"). The content layer creates kinds by name from it and binds their
// public fields through its own reflection; the registry knows only how to make each kind.
// One per world (KindRegistry::Of(world)); modules register their kinds into it at start-up.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/World.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/Condition.h"
#include "platform/vscript/Trigger.h"

namespace breakroom::platform::vscript {

enum class KindCategory : std::uint8_t { Action, Condition, Trigger };

struct KindInfo {
    std::string name;
    KindCategory category;
    std::type_index type;
    // The one that fits the category is set.
    std::unique_ptr<Action> (*makeAction)() = nullptr;
    std::unique_ptr<Condition> (*makeCondition)() = nullptr;
    Trigger& (*addTrigger)(engine::SceneObject&) = nullptr;
};

class KindRegistry : public engine::WorldService {
public:
    KindRegistry() = default;
    explicit KindRegistry(engine::World& /*world*/) {}
    static KindRegistry& Of(engine::World& world) { return world.Service<KindRegistry>(); }

    // Registers T (an Action, Condition or Trigger kind) under its class name. Registering a
    // name again replaces the kind; returns false then.
    template <typename T>
    bool Register(std::string name) {
        KindInfo info{std::move(name), Category<T>(), std::type_index(typeid(T))};
        if constexpr (std::is_base_of_v<Action, T>) {
            info.makeAction = [] { return std::unique_ptr<Action>(std::make_unique<T>()); };
        } else if constexpr (std::is_base_of_v<Condition, T>) {
            info.makeCondition = [] { return std::unique_ptr<Condition>(std::make_unique<T>()); };
        } else {
            info.addTrigger = [](engine::SceneObject& o) -> Trigger& {
                return o.AddComponent<T>();
            };
        }
        return Insert(std::move(info));
    }

    const KindInfo* Find(std::string_view name) const;
    const KindInfo* Find(std::type_index type) const;
    const std::vector<KindInfo>& Kinds() const { return _kinds; }

    // A new action, condition or trigger of the named kind; nullptr when the name is not a
    // kind of that category.
    std::unique_ptr<Action> CreateAction(std::string_view name) const;
    std::unique_ptr<Condition> CreateCondition(std::string_view name) const;
    Trigger* AddTrigger(std::string_view name, engine::SceneObject& object) const;

private:
    template <typename T>
    static constexpr KindCategory Category() {
        static_assert(std::is_base_of_v<Action, T> || std::is_base_of_v<Condition, T> ||
                          std::is_base_of_v<Trigger, T>,
                      "a scripting kind is an Action, a Condition or a Trigger");
        if constexpr (std::is_base_of_v<Action, T>) {
            return KindCategory::Action;
        } else if constexpr (std::is_base_of_v<Condition, T>) {
            return KindCategory::Condition;
        } else {
            return KindCategory::Trigger;
        }
    }
    bool Insert(KindInfo info);

    std::vector<KindInfo> _kinds;
};

}  // namespace breakroom::platform::vscript
