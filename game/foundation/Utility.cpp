/*
 * Keeps a process-wide list of type descriptions and answers lookups by name from it. The
 * singleton getters share one path: find the type, call its named static getter for an instance,
 * then pass that raw pointer to the stored accessor. A miss at any step yields an empty Value,
 * which ValueToInt turns into 0. Types must be registered before they are looked up, and a pointer
 * from Find should not be kept across Register or Unregister, since both can move or overwrite
 * entries.
 */
#include "game/foundation/Utility.h"

#include <algorithm>

namespace breakroom::game {

std::int32_t ValueToInt(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::int32_t {
            using X = std::decay_t<decltype(x)>;
            // A 64-bit value keeps only its low 32 bits, so 4294967297 becomes 1.
            if constexpr (std::is_same_v<X, bool> || std::is_integral_v<X>) {
                return static_cast<std::int32_t>(x);
            } else if constexpr (std::is_floating_point_v<X>) {
                // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
                return static_cast<std::int32_t>(x);
            } else {
                // Text is not parsed, so the string "12" also gives 0.
                return 0;
            }
        },
        v);
}

std::vector<TypeInfo>& Utility::Types() {
    // Built on the first call, so registrations that run during static initialization find a ready
    // list.
    static std::vector<TypeInfo> types;
    return types;
}

void Utility::Register(TypeInfo info) {
    auto& types = Types();
    for (auto& t : types) {
        // Only the simple name identifies an entry here. Replacing in place keeps the type's
        // position, and so the order GetTypes reports.
        if (t.name == info.name) {
            t = std::move(info);
            return;
        }
    }
    types.push_back(std::move(info));
}

void Utility::Unregister(std::string_view name) {
    std::erase_if(Types(), [name](const TypeInfo& t) { return t.name == name; });
}

const TypeInfo* Utility::Find(std::string_view n) {
    for (const auto& t : Types()) {
        // With several matches, the earliest registered type wins.
        if (t.name == n || t.fullName == n)
            return &t;
    }
    return nullptr;
}

namespace {
// Accepts a null type, so callers test only the result: a non-null instance implies that the type
// was found.
void* SingleInstance(const TypeInfo* t, std::string_view instanceName) {
    if (!t)
        return nullptr;
    auto it = t->statics.find(instanceName);
    return it == t->statics.end() ? nullptr : it->second();
}
}  // namespace

Value Utility::GetSingletonPropertyResult(std::string_view dataType, std::string_view propertyName,
                                          std::string_view instanceName) {
    const TypeInfo* t = Find(dataType);
    void* instance = SingleInstance(t, instanceName);
    if (!instance)
        return {};
    auto it = t->properties.find(propertyName);
    return it == t->properties.end() ? Value{} : it->second(instance);
}

Value Utility::GetSingletonFieldResult(std::string_view dataType, std::string_view fieldName,
                                       std::string_view instanceName) {
    const TypeInfo* t = Find(dataType);
    void* instance = SingleInstance(t, instanceName);
    if (!instance)
        return {};
    auto it = t->fields.find(fieldName);
    return it == t->fields.end() ? Value{} : it->second(instance);
}

Value Utility::GetSingletonMethodResult(std::string_view dataType, std::string_view methodName,
                                        std::string_view instanceName,
                                        std::span<const Value> parameters) {
    const TypeInfo* t = Find(dataType);
    void* instance = SingleInstance(t, instanceName);
    if (!instance)
        return {};
    auto it = t->methods.find(methodName);
    return it == t->methods.end() ? Value{} : it->second(instance, parameters);
}

bool Utility::TypeExists(std::string_view typeName) {
    return Find(typeName) != nullptr;
}

bool Utility::MethodExists(std::string_view typeName, std::string_view methodName) {
    const TypeInfo* t = Find(typeName);
    // Needs no instance, so a true result does not promise that a singleton call will reach the
    // method.
    return t && t->methods.find(methodName) != t->methods.end();
}

std::shared_ptr<void> Utility::GetInstance(std::string_view typeName) {
    const TypeInfo* t = Find(typeName);
    return t && t->create ? t->create() : nullptr;
}

std::vector<TypeInfo> Utility::GetTypes(std::string_view parentType, bool ignoreBaseClass) {
    const TypeInfo* parent = Find(parentType);
    std::vector<TypeInfo> out;
    if (!parent)
        return out;
    // Derives from, directly or through registered bases.
    auto derives = [&](const TypeInfo& t, auto&& self, int depth) -> bool {
        // Bounds the walk when registered bases form a cycle, such as A naming B and B naming A.
        if (depth > 32)
            return false;
        for (const auto& b : t.bases) {
            if (b == parent->name || b == parent->fullName)
                return true;
            if (const TypeInfo* bt = Find(b); bt && self(*bt, self, depth + 1))
                return true;
        }
        return false;
    };
    for (const auto& t : Types()) {
        // Comparing addresses works because Find returned a pointer into this same list.
        bool isParent = &t == parent;
        if ((isParent && !ignoreBaseClass) || (!isParent && derives(t, derives, 0)))
            out.push_back(t);
    }
    return out;
}

std::vector<std::string> Utility::GetTypesNames(std::string_view parentType, bool ignoreBaseClass,
                                                bool getFullName) {
    std::vector<std::string> out;
    // GetTypes returned copies, so moving names out leaves the registry intact.
    for (TypeInfo& t : GetTypes(parentType, ignoreBaseClass))
        out.push_back(getFullName ? std::move(t.fullName) : std::move(t.name));
    return out;
}

std::vector<Value> Utility::GetAllPublicConstantValues(std::string_view typeName) {
    std::vector<Value> out;
    if (const TypeInfo* t = Find(typeName)) {
        for (const auto& [n, v] : t->constants)
            out.push_back(v);
    }
    return out;
}

}  // namespace breakroom::game
