/*
 * Keeps the kinds that a world's content can name and finds them by role, base and name, or by
 * exact C++ type. The Register templates build an entry and pass it to Insert, which either
 * appends it or puts it in the place of one with the same role, base and name. Component and
 * data-asset lookups fix the base and share their scans with the polymorphic kinds, so one name
 * may exist under several bases.
 */
#include "platform/content/TypeRegistry.h"

#include <algorithm>

namespace breakroom::platform::content {

// The entry keeps the instance, so the pointer lasts as long as the entry. It is a pointer to the
// base, and IsA depends on that when it casts back before its dynamic_cast.
const void* KindEntry::Prototype() const {
    if (!_prototype)
        _prototype = _makeShared();
    return _prototype.get();
}

const KindEntry& TypeRegistry::Insert(std::unique_ptr<KindEntry> entry) {
    for (auto& e : _entries) {
        if (e->role == entry->role && e->base == entry->base && e->name == entry->name) {
            // The old entry must move out first: assigning over `e` would delete it and leave
            // pointers to it dangling. The new one takes the same slot, so the order of names is
            // kept.
            _replaced.push_back(std::move(e));
            e = std::move(entry);
            return *e;
        }
    }
    _entries.push_back(std::move(entry));
    // The vector holds pointers, so this reference stays valid when later registrations make it
    // grow.
    return *_entries.back();
}

bool TypeRegistry::ChecksResourceNames(std::type_index type) const {
    return std::find(_checkedResources.begin(), _checkedResources.end(), type) !=
           _checkedResources.end();
}

namespace {

const KindEntry* FindIn(const std::vector<std::unique_ptr<KindEntry>>& entries, KindRole role,
                        std::type_index base, std::string_view name) {
    for (const auto& e : entries) {
        if (e->role == role && e->base == base && e->name == name)
            return e.get();
    }
    return nullptr;
}

std::vector<std::string> NamesIn(const std::vector<std::unique_ptr<KindEntry>>& entries,
                                 KindRole role, std::type_index base) {
    std::vector<std::string> names;
    for (const auto& e : entries) {
        if (e->role == role && e->base == base)
            names.push_back(e->name);
    }
    return names;
}

}  // namespace

const KindEntry* TypeRegistry::FindComponent(std::string_view name) const {
    return FindIn(_entries, KindRole::Component, typeid(engine::Component), name);
}

const KindEntry* TypeRegistry::FindDataAsset(std::string_view name) const {
    return FindIn(_entries, KindRole::DataAsset, typeid(engine::DataAsset), name);
}

const KindEntry* TypeRegistry::FindKind(std::type_index base, std::string_view name) const {
    return FindIn(_entries, KindRole::Polymorphic, base, name);
}

// A type registered under two names is found under the one that comes first in the list. Replaced
// entries are not searched.
const KindEntry* TypeRegistry::FindByType(std::type_index type) const {
    for (const auto& e : _entries) {
        if (e->type == type)
            return e.get();
    }
    return nullptr;
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
    return NamesIn(_entries, KindRole::Component, typeid(engine::Component));
}

std::vector<std::string> TypeRegistry::DataAssetNames() const {
    return NamesIn(_entries, KindRole::DataAsset, typeid(engine::DataAsset));
}

std::vector<std::string> TypeRegistry::KindNames(std::type_index base) const {
    return NamesIn(_entries, KindRole::Polymorphic, base);
}

std::string TypeRegistry::DisplayName(const std::type_info& type) const {
    if (const KindEntry* e = FindByType(type))
        return e->name;
    return ShortTypeName(type);
}

}  // namespace breakroom::platform::content
