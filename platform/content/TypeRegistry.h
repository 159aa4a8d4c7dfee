#pragma once
// The kinds content can name, for one world: component kinds, data-asset kinds and the kinds
// of polymorphic bases (scripting actions, conditions, triggers...), each by name, with how to
// make one and its descriptor. Modules register their kinds at start-up:
//
//   auto& kinds = content::TypeRegistry::Of(world);
//   kinds.RegisterComponent<Spinner>("Spinner");
//   kinds.RegisterDataAsset<MiniGamesData>("MiniGamesData");
//   kinds.RegisterKind<vscript::Action, ActionWaitScalable>("ActionWaitScalable");
//
// Registering a name again replaces the earlier kind for later loads (the game's own kinds
// take over from stand-ins that way); documents already read keep the kind they were read with.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/content/TypeDescriptor.h"
#include "platform/engine/World.h"

namespace breakroom::platform::content {

enum class KindRole { Component, DataAsset, Polymorphic };

struct KindEntry {
    std::string name;
    KindRole role;
    std::type_index type;
    // engine::Component, engine::DataAsset or the polymorphic base.
    std::type_index base;
    const TypeDescriptor* descriptor;
    // A new instance, as a pointer to its base (Component*, DataAsset*, Base*) cast to void*;
    // the caller owns it and deletes it through the base.
    void* (*make)();
    // From a pointer to the base to a pointer to the described type, as descriptors take.
    void* (*self)(void* base);
    // From an engine object to the described type (component kinds only), for wired calls.
    void* (*selfFromObject)(engine::Object& object) = nullptr;

    // A default-made instance (as a base pointer), made on first use: the defaults that
    // writers leave out, and the answer to IsA.
    const void* Prototype() const;
    // True when instances of this kind are a T.
    template <typename T>
    bool IsA() const;

    std::shared_ptr<void> (*_makeShared)();
    mutable std::shared_ptr<void> _prototype;
};

class TypeRegistry : public engine::WorldService {
public:
    TypeRegistry() = default;
    explicit TypeRegistry(engine::World& /*world*/) {}
    static TypeRegistry& Of(engine::World& world) { return world.Service<TypeRegistry>(); }

    template <typename T>
    const KindEntry& RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<engine::Component, T>, "a component kind is a Component");
        return Add<engine::Component, T>(std::move(name), KindRole::Component);
    }
    template <typename T>
    const KindEntry& RegisterDataAsset(std::string name) {
        static_assert(std::is_base_of_v<engine::DataAsset, T>, "a data-asset kind is a DataAsset");
        return Add<engine::DataAsset, T>(std::move(name), KindRole::DataAsset);
    }
    // A kind of a polymorphic base, read from `{"kind": name, ...fields}` wherever a field
    // holds a std::unique_ptr<Base> (or a list of them).
    template <typename Base, typename T>
    const KindEntry& RegisterKind(std::string name) {
        static_assert(std::is_base_of_v<Base, T> && std::has_virtual_destructor_v<Base>,
                      "a kind derives from its base, which has a virtual destructor");
        return Add<Base, T>(std::move(name), KindRole::Polymorphic);
    }
    // Resources of type T (sprites, fonts, clips...) whose names must exist in the world's
    // resources when content is checked; other resource types are looked up when built.
    template <typename T>
    void CheckResourceNames() {
        _checkedResources.push_back(typeid(T));
    }
    bool ChecksResourceNames(std::type_index type) const;

    const KindEntry* FindComponent(std::string_view name) const;
    const KindEntry* FindDataAsset(std::string_view name) const;
    const KindEntry* FindKind(std::type_index base, std::string_view name) const;
    // The kind registered for exactly this type, of any role.
    const KindEntry* FindByType(std::type_index type) const;
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> DataAssetNames() const;
    std::vector<std::string> KindNames(std::type_index base) const;
    // The registered name of the type, else its class name.
    std::string DisplayName(const std::type_info& type) const;
    const std::vector<std::unique_ptr<KindEntry>>& Entries() const { return _entries; }

private:
    template <typename Base, typename T>
    const KindEntry& Add(std::string name, KindRole role) {
        auto entry = std::make_unique<KindEntry>(KindEntry{
            .name = std::move(name),
            .role = role,
            .type = typeid(T),
            .base = typeid(Base),
            .descriptor = &DescriptorOf<T>(),
            .make = []() -> void* { return static_cast<Base*>(new T()); },
            .self = [](void* base) -> void* { return static_cast<T*>(static_cast<Base*>(base)); },
            .selfFromObject = nullptr,
            ._makeShared = []() -> std::shared_ptr<void> {
                std::shared_ptr<Base> made = std::make_shared<T>();
                return std::shared_ptr<void>(made, static_cast<void*>(made.get()));
            },
        });
        if constexpr (std::is_base_of_v<engine::Object, Base>) {
            entry->selfFromObject = [](engine::Object& o) -> void* {
                return static_cast<T*>(static_cast<Base*>(&o));
            };
        }
        return Insert(std::move(entry));
    }
    const KindEntry& Insert(std::unique_ptr<KindEntry> entry);

    std::vector<std::unique_ptr<KindEntry>> _entries;
    // Kinds replaced by a later registration; documents read before may still point at them.
    std::vector<std::unique_ptr<KindEntry>> _replaced;
    std::vector<std::type_index> _checkedResources;
};

template <typename T>
bool KindEntry::IsA() const {
    const void* p = Prototype();
    if (role == KindRole::Component) {
        if constexpr (std::is_base_of_v<engine::Component, T> ||
                      std::is_same_v<engine::Object, T>) {
            return dynamic_cast<const T*>(static_cast<const engine::Component*>(p)) != nullptr;
        }
        return false;
    }
    if (role == KindRole::DataAsset) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            return dynamic_cast<const T*>(static_cast<const engine::DataAsset*>(p)) != nullptr;
        }
        return false;
    }
    return type == typeid(T);
}

}  // namespace breakroom::platform::content
