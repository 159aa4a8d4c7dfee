#pragma once
// Lookups by type name. C++ has no reflection of its own, so types that content or data name
// by string register here: a simple and a full name, their bases, static instances (such as
// "Instance" of a found singleton), readable properties and fields, callable methods, a
// factory and public constants. Unknown names, instances or members give the default value
// (none), never an error. The weekly salary reads its sources this way.
//
//   TypeRegistration<RankingData>("RankingData", "Breakroom.RankingData")
//       .Static("Instance", [] { return RankingData::Instance(); })
//       .Property("WeekSalary", [](RankingData& d) { return Value(d.WeekSalary()); });

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace breakroom::game {

// A value read or passed through a lookup. monostate is "none" (the default of every type).
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                           std::string, void*>;

// The value as an int, 0 for none or a non-number.
std::int32_t ValueToInt(const Value& v);

struct TypeInfo {
    std::string name;                // simple name, "RankingData"
    std::string fullName;            // full name, "Breakroom.RankingData"
    std::vector<std::string> bases;  // simple names of the types it derives from
    std::map<std::string, std::function<void*()>, std::less<>> statics;
    std::map<std::string, std::function<Value(void*)>, std::less<>> properties;
    std::map<std::string, std::function<Value(void*)>, std::less<>> fields;
    std::map<std::string, std::function<Value(void*, std::span<const Value>)>, std::less<>> methods;
    std::function<std::shared_ptr<void>()> create;
    std::vector<std::pair<std::string, Value>> constants;
};

class Utility {
public:
    Utility() = delete;

    // Registers (or replaces) a type. Types are code, so the registry lives for the process.
    static void Register(TypeInfo info);
    static void Unregister(std::string_view name);
    static const TypeInfo* Find(std::string_view simpleOrFullName);

    static Value GetSingletonPropertyResult(
        std::string_view dataType, std::string_view propertyName,
        std::string_view singletonInstancePropertyName = "Instance");
    static Value GetSingletonFieldResult(
        std::string_view dataType, std::string_view fieldName,
        std::string_view singletonInstancePropertyName = "Instance");
    static Value GetSingletonMethodResult(std::string_view dataType, std::string_view methodName,
                                          std::string_view singletonInstancePropertyName,
                                          std::span<const Value> parameters = {});
    static bool TypeExists(std::string_view typeName);
    static bool MethodExists(std::string_view typeName, std::string_view methodName);
    // A new instance of the named type, or nullptr.
    static std::shared_ptr<void> GetInstance(std::string_view typeName);
    // The registered types deriving from parentType (and parentType itself unless
    // ignoreBaseClass), in registration order: GetTypes as copies of their entries (so they
    // stay valid when the registry changes), GetTypesNames as simple or full names.
    static std::vector<TypeInfo> GetTypes(std::string_view parentType, bool ignoreBaseClass);
    static std::vector<std::string> GetTypesNames(std::string_view parentType, bool ignoreBaseClass,
                                                  bool getFullName);
    static std::vector<Value> GetAllPublicConstantValues(std::string_view typeName);

private:
    static std::vector<TypeInfo>& Types();
};

// Typed helper to fill a TypeInfo for T.
template <typename T>
class TypeRegistration {
public:
    TypeRegistration(std::string name, std::string fullName = {}) {
        _info.name = std::move(name);
        _info.fullName = fullName.empty() ? _info.name : std::move(fullName);
    }
    ~TypeRegistration() { Utility::Register(std::move(_info)); }

    TypeRegistration& Base(std::string name) {
        _info.bases.push_back(std::move(name));
        return *this;
    }
    TypeRegistration& Static(std::string name, std::function<T*()> get) {
        _info.statics[std::move(name)] = [get = std::move(get)]() -> void* { return get(); };
        return *this;
    }
    TypeRegistration& Property(std::string name, std::function<Value(T&)> get) {
        _info.properties[std::move(name)] = [get = std::move(get)](void* p) {
            return get(*static_cast<T*>(p));
        };
        return *this;
    }
    TypeRegistration& Field(std::string name, std::function<Value(T&)> get) {
        _info.fields[std::move(name)] = [get = std::move(get)](void* p) {
            return get(*static_cast<T*>(p));
        };
        return *this;
    }
    TypeRegistration& Method(std::string name,
                             std::function<Value(T&, std::span<const Value>)> call) {
        _info.methods[std::move(name)] = [call = std::move(call)](void* p,
                                                                  std::span<const Value> args) {
            return call(*static_cast<T*>(p), args);
        };
        return *this;
    }
    TypeRegistration& Creatable() {
        _info.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        return *this;
    }
    TypeRegistration& Constant(std::string name, Value v) {
        _info.constants.emplace_back(std::move(name), std::move(v));
        return *this;
    }

private:
    TypeInfo _info;
};

}  // namespace breakroom::game
