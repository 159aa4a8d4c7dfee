#pragma once
// How each field type is read from content JSON and written back. Codec<T> has
//   static std::string Expected();                          what a value looks like
//   static bool Read(const Json&, T& out, ReadContext&);    false (errors added) when refused
//   static Json Write(const T&, WriteContext&);
// for: bool, std::int32_t, float, std::string, described enums (by name), Vec2, Vec3, Quat
// (Euler degrees), Color ("#RRGGBB", "#RRGGBBAA"), AnimationCurve, Gradient, std::vector of
// any of these, std::array<T, N> (a list of exactly N), described records (nested objects),
// std::unique_ptr<Base> of a registered polymorphic base ({"kind": ..., fields}), references
// (Ref<SceneObject> and Ref<Component kind> by path in the file, Ref<Resource type> by resource
// name) and WiredEvent<Args...> (a list of calls). Reads never throw; values are checked before
// they are stored.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/content/Json.h"
#include "platform/content/NearestName.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeDescriptor.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Event.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::content {

template <typename T>
class TypeBuilder;

// The names of an enumeration's values, as content writes them.
template <typename E>
class EnumBuilder {
public:
    EnumBuilder& Value(std::string name, E value) {
        values.emplace_back(std::move(name), value);
        return *this;
    }
    std::vector<std::pair<std::string, E>> values;
};

// A type describes itself with a static member `Describe(TypeBuilder<T>&)`, or with a free
// function `Describe(TypeBuilder<T>&)` in its namespace (for types that cannot carry one).
// Enumerations with a free `Describe(EnumBuilder<E>&)`.
template <typename T>
concept HasMemberDescribe = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};
template <typename T>
concept HasFreeDescribe = requires(TypeBuilder<T>& b) {
    Describe(b);
};
template <typename T>
concept Describable = HasMemberDescribe<T> || HasFreeDescribe<T>;
template <typename E>
concept DescribedEnum = std::is_enum_v<E> && requires(EnumBuilder<E>& b) {
    Describe(b);
};

template <typename E>
const std::vector<std::pair<std::string, E>>& EnumValues() {
    static const std::vector<std::pair<std::string, E>> values = [] {
        EnumBuilder<E> b;
        Describe(b);
        return std::move(b.values);
    }();
    return values;
}

template <typename T>
inline constexpr bool kDependentFalse = false;

template <typename T>
struct Codec {
    static_assert(kDependentFalse<T>,
                  "this type cannot be a content field: see Codec.h for the field types");
};

// ---- helpers shared by the codecs (Codec.cpp) ----
namespace codec {

bool ReadInt(const Json& j, std::int32_t& out, ReadContext& ctx);
bool ReadFloat(const Json& j, float& out, ReadContext& ctx);
bool ReadFloats(const Json& j, float* out, std::size_t count, std::string_view expected,
                ReadContext& ctx);
Json WriteFloats(const float* values, std::size_t count);
bool ReadEuler(const Json& j, engine::Quat& out, ReadContext& ctx);
// The rotation's Euler degrees as content writes them: each in (-180, 180], rounded to a
// thousandth of a degree.
Json WriteEuler(engine::Quat q);
bool ParseColor(std::string_view text, engine::Color& out);
bool ReadColor(const Json& j, engine::Color& out, ReadContext& ctx);
// "#RRGGBB" when opaque, else "#RRGGBBAA"; upper-case digits.
std::string FormatColor(engine::Color c);
bool ReadCurve(const Json& j, engine::AnimationCurve& out, ReadContext& ctx);
Json WriteCurve(const engine::AnimationCurve& c);
bool ReadGradient(const Json& j, engine::Gradient& out, ReadContext& ctx);
Json WriteGradient(const engine::Gradient& g);
// An unknown enumeration value, with the names it may take.
void UnknownEnumValue(const Json& j, std::span<const std::string> names, std::string_view type,
                      ReadContext& ctx);

// References to scene objects: a path string or null.
bool ReadObjectPath(const Json& j, ReadContext& ctx, std::string_view expected, bool& isNull,
                    ObjectTarget& target);
Json WriteObjectPath(const engine::SceneObject* object, WriteContext& ctx);

// References to components: a path string (the first component of the field's type on that
// object) or {"object": path, "component": kind name}.
struct ComponentRefRequest {
    bool isNull = false;
    ObjectTarget target;
    const KindEntry* kind = nullptr;  // null: the first component of the field's type
};
bool ReadComponentRef(const Json& j, ReadContext& ctx, std::string_view expected,
                      ComponentRefRequest& request);
Json WriteComponentRef(const engine::Component* component, bool firstOfFieldType,
                       WriteContext& ctx);
// The first live component on `object` that is of `kind` exactly.
engine::Component* FindComponentOfKind(const engine::SceneObject& object, const KindEntry& kind);

// One call of a wired event.
struct WiredCallPlan {
    engine::Object* target = nullptr;  // when building
    const OperationInfo* operation = nullptr;
    void* (*self)(engine::Object&) = nullptr;
    std::shared_ptr<void> fixedArgument;  // when building and the call gives one
    bool passEventArgument = false;
    std::string targetPath;
    std::string argumentText;  // the fixed argument as JSON text, empty when none
};
// `eventArgument` is the type of the event's single argument, null when it has none or more.
bool ReadWiredCall(const Json& entry, ReadContext& ctx, const std::type_info* eventArgument,
                   WiredCallPlan& plan);
Json WriteWiredCall(const engine::Object* target, std::string_view storedPath,
                    std::string_view operation, std::string_view argument, WriteContext& ctx);

template <typename... Args>
const std::type_info* EventArgumentType() {
    if constexpr (sizeof...(Args) == 1) {
        using First = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
        return &typeid(First);
    } else {
        return nullptr;
    }
}

template <typename T>
bool ResourceExistsIn(const engine::World& world, std::string_view name) {
    return world.resources.Load<T>(name) != nullptr;
}

// 1: the resource will exist; 0: it will not (`why` says why); -1: resources of this type are
// not known before they are built, so the name cannot be checked.
template <typename T>
int ResourceKnown(ReadContext& ctx, std::string_view name, std::string& why) {
    if (ctx.world().resources.Load<T>(name))
        return 1;
    const std::string type = ctx.registry().DisplayName(typeid(T));
    if constexpr (std::is_same_v<T, engine::ObjectTemplate>) {
        if (ctx.resources && ctx.resources->HasTemplate(name, why))
            return 1;
        if (!ctx.resources)
            why = fmt::format("no template named \"{}\"", name);
        return 0;
    } else if constexpr (std::is_base_of_v<engine::DataAsset, T>) {
        if (ctx.resources) {
            if (const KindEntry* kind = ctx.resources->AssetKind(name, why)) {
                if (kind->IsA<T>())
                    return 1;
                why =
                    fmt::format("the data asset \"{}\" is a {}, not a {}", name, kind->name, type);
            }
        } else {
            why = fmt::format("no data asset named \"{}\"", name);
        }
        return 0;
    } else {
        if (ctx.registry().ChecksResourceNames(typeid(T))) {
            why = fmt::format("no {} named \"{}\"", type, name);
            return 0;
        }
        return -1;
    }
}

}  // namespace codec

// ---- values ----

template <>
struct Codec<bool> {
    static std::string Expected() { return "true or false"; }
    static bool Read(const Json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v, WriteContext&) { return v; }
};

template <>
struct Codec<std::int32_t> {
    static std::string Expected() { return "a whole number"; }
    static bool Read(const Json& j, std::int32_t& out, ReadContext& ctx) {
        return codec::ReadInt(j, out, ctx);
    }
    static Json Write(const std::int32_t& v, WriteContext&) { return v; }
};

template <>
struct Codec<float> {
    static std::string Expected() { return "a number"; }
    static bool Read(const Json& j, float& out, ReadContext& ctx) {
        return codec::ReadFloat(j, out, ctx);
    }
    static Json Write(const float& v, WriteContext&) { return FloatToJson(v); }
};

template <>
struct Codec<std::string> {
    static std::string Expected() { return "a string"; }
    static bool Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        out = j.get_ref<const std::string&>();
        return true;
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <>
struct Codec<engine::Vec2> {
    static std::string Expected() { return "a list of 2 numbers [x, y]"; }
    static bool Read(const Json& j, engine::Vec2& out, ReadContext& ctx) {
        float v[2];
        if (!codec::ReadFloats(j, v, 2, Expected(), ctx))
            return false;
        out = {v[0], v[1]};
        return true;
    }
    static Json Write(const engine::Vec2& v, WriteContext&) {
        float f[2] = {v.x, v.y};
        return codec::WriteFloats(f, 2);
    }
};

template <>
struct Codec<engine::Vec3> {
    static std::string Expected() { return "a list of 3 numbers [x, y, z]"; }
    static bool Read(const Json& j, engine::Vec3& out, ReadContext& ctx) {
        float v[3];
        if (!codec::ReadFloats(j, v, 3, Expected(), ctx))
            return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static Json Write(const engine::Vec3& v, WriteContext&) {
        float f[3] = {v.x, v.y, v.z};
        return codec::WriteFloats(f, 3);
    }
};

template <>
struct Codec<engine::Quat> {
    static std::string Expected() { return "Euler angles in degrees [x, y, z]"; }
    static bool Read(const Json& j, engine::Quat& out, ReadContext& ctx) {
        return codec::ReadEuler(j, out, ctx);
    }
    static Json Write(const engine::Quat& v, WriteContext&) { return codec::WriteEuler(v); }
};

template <>
struct Codec<engine::Color> {
    static std::string Expected() { return "a colour \"#RRGGBB\" or \"#RRGGBBAA\""; }
    static bool Read(const Json& j, engine::Color& out, ReadContext& ctx) {
        return codec::ReadColor(j, out, ctx);
    }
    static Json Write(const engine::Color& v, WriteContext&) { return codec::FormatColor(v); }
};

template <>
struct Codec<engine::AnimationCurve> {
    static std::string Expected() {
        return "a curve: a list of keys [time, value] or [time, value, inTangent, outTangent]";
    }
    static bool Read(const Json& j, engine::AnimationCurve& out, ReadContext& ctx) {
        return codec::ReadCurve(j, out, ctx);
    }
    static Json Write(const engine::AnimationCurve& v, WriteContext&) {
        return codec::WriteCurve(v);
    }
};

template <>
struct Codec<engine::Gradient> {
    static std::string Expected() {
        return "a gradient {\"colors\": [[time, \"#RRGGBB\"], ...], \"alphas\": [[time, alpha], "
               "...]}";
    }
    static bool Read(const Json& j, engine::Gradient& out, ReadContext& ctx) {
        return codec::ReadGradient(j, out, ctx);
    }
    static Json Write(const engine::Gradient& v, WriteContext&) { return codec::WriteGradient(v); }
};

template <typename E>
requires DescribedEnum<E>
struct Codec<E> {
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, value] : EnumValues<E>())
            names.push_back(name);
        return names;
    }
    static std::string Expected() {
        std::string out = "one of";
        const char* sep = " ";
        for (const auto& [name, value] : EnumValues<E>()) {
            out += sep + Json(name).dump();
            sep = ", ";
        }
        return out;
    }
    static bool Read(const Json& j, E& out, ReadContext& ctx) {
        if (j.is_string()) {
            const auto& text = j.get_ref<const std::string&>();
            for (const auto& [name, value] : EnumValues<E>()) {
                if (name == text) {
                    out = value;
                    return true;
                }
            }
        }
        auto names = Names();
        codec::UnknownEnumValue(j, names, ShortTypeName(typeid(E)), ctx);
        return false;
    }
    static Json Write(const E& v, WriteContext& ctx) {
        for (const auto& [name, value] : EnumValues<E>()) {
            if (value == v)
                return name;
        }
        ctx.Warning(fmt::format("{} value {} has no name; written as a number",
                                ShortTypeName(typeid(E)), static_cast<long long>(v)));
        return static_cast<long long>(v);
    }
};

template <typename E>
requires(std::is_enum_v<E> && !DescribedEnum<E>) struct Codec<E> {
    static_assert(kDependentFalse<E>,
                  "an enumeration field needs its names: declare "
                  "`void Describe(content::EnumBuilder<E>&)` in the enumeration's namespace");
};

template <typename T>
struct Codec<std::vector<T>> {
    static std::string Expected() { return "a list of " + Codec<T>::Expected(); }
    static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        if (!ctx.CheckDepth())
            return false;
        out.clear();
        out.reserve(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathScope at(ctx.path(), i);
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                ok = Codec<bool>::Read(j[i], b, ctx) && ok;
                out.push_back(b);
            } else {
                out.emplace_back();
                ok = Codec<T>::Read(j[i], out.back(), ctx) && ok;
            }
        }
        return ok;
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                out.push_back(static_cast<bool>(v[i]));
            } else {
                out.push_back(Codec<T>::Write(v[i], ctx));
            }
        }
        return out;
    }
};

// A fixed number of values: a list of exactly N; a list of another length is refused whole.
template <typename T, std::size_t N>
struct Codec<std::array<T, N>> {
    static std::string Expected() {
        return fmt::format("a list of {} element{}, each {}", N, N == 1 ? "" : "s",
                           Codec<T>::Expected());
    }
    static bool Read(const Json& j, std::array<T, N>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        if (j.size() != N) {
            ctx.Error(fmt::format("expected {}, found {} element{}", Expected(), j.size(),
                                  j.size() == 1 ? "" : "s"));
            return false;
        }
        if (!ctx.CheckDepth())
            return false;
        bool ok = true;
        for (std::size_t i = 0; i < N; ++i) {
            PathScope at(ctx.path(), i);
            ok = Codec<T>::Read(j[i], out[i], ctx) && ok;
        }
        return ok;
    }
    static Json Write(const std::array<T, N>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const T& e : v)
            out.push_back(Codec<T>::Write(e, ctx));
        return out;
    }
};

// A plain record described with Describe: an object of its fields; fields left out keep
// their defaults.
template <typename R>
requires(std::is_class_v<R>&& Describable<R> &&
         !std::is_base_of_v<engine::Object, R>) struct Codec<R> {
    static std::string Expected() {
        return "an object with the fields of " + DescriptorOf<R>().typeName();
    }
    static bool Read(const Json& j, R& out, ReadContext& ctx) {
        const TypeDescriptor& d = DescriptorOf<R>();
        return d.ReadFields(&out, j, ctx, d.typeName());
    }
    static Json Write(const R& v, WriteContext& ctx) {
        static const R defaults{};
        Json out = Json::object();
        DescriptorOf<R>().WriteFields(&v, &defaults, ctx, out);
        return out;
    }
};

// An instance of a registered kind of a polymorphic base (an action, a condition...):
// {"kind": "ActionWaitScalable", ...its fields}, or null.
template <typename Base>
requires(std::is_polymorphic_v<Base> &&
         !std::is_base_of_v<engine::Object, Base>) struct Codec<std::unique_ptr<Base>> {
    static std::string Expected() {
        return fmt::format("{{\"kind\": the name of a {} kind, ...its fields}}, or null",
                           ShortTypeName(typeid(Base)));
    }
    static bool Read(const Json& j, std::unique_ptr<Base>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_object()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        const std::string base = ctx.registry().DisplayName(typeid(Base));
        auto kindIt = j.find("kind");
        if (kindIt == j.end()) {
            ctx.Error(fmt::format("this {} needs its \"kind\"", base));
            return false;
        }
        const KindEntry* entry = nullptr;
        {
            PathScope atKind(ctx.path(), "kind");
            if (!kindIt->is_string()) {
                ctx.Expected(fmt::format("the name of a {} kind", base), *kindIt);
                return false;
            }
            const auto& name = kindIt->template get_ref<const std::string&>();
            entry = ctx.registry().FindKind(typeid(Base), name);
            if (!entry) {
                auto names = ctx.registry().KindNames(typeid(Base));
                ctx.Error(
                    fmt::format("unknown {} kind \"{}\"{}", base, name, DidYouMean(name, names)));
                return false;
            }
        }
        if (ctx.validating())
            return entry->descriptor->ReadFields(nullptr, j, ctx, entry->name, {"kind"});
        out.reset(static_cast<Base*>(entry->make()));
        return entry->descriptor->ReadFields(entry->self(out.get()), j, ctx, entry->name, {"kind"});
    }
    static Json Write(const std::unique_ptr<Base>& v, WriteContext& ctx) {
        if (!v)
            return nullptr;
        const KindEntry* entry = ctx.registry().FindByType(typeid(*v));
        if (!entry) {
            ctx.Warning(fmt::format("{} of an unregistered kind {} is written as null",
                                    ShortTypeName(typeid(Base)), ShortTypeName(typeid(*v))));
            return nullptr;
        }
        Json out = {{"kind", entry->name}};
        Base* self = const_cast<Base*>(v.get());
        entry->descriptor->WriteFields(
            entry->self(self), entry->self(const_cast<void*>(entry->Prototype())), ctx, out);
        return out;
    }
};

// ---- references ----

template <>
struct Codec<engine::Ref<engine::SceneObject>> {
    static std::string Expected() {
        return "the path of an object in this file (\"Court/Player\"), or null";
    }
    static bool Read(const Json& j, engine::Ref<engine::SceneObject>& out, ReadContext& ctx) {
        bool isNull = false;
        ObjectTarget target;
        if (!codec::ReadObjectPath(j, ctx, Expected(), isNull, target))
            return false;
        if (!ctx.validating())
            out = isNull ? nullptr : target.live;
        return true;
    }
    static Json Write(const engine::Ref<engine::SceneObject>& v, WriteContext& ctx) {
        return codec::WriteObjectPath(v.Get(), ctx);
    }
};

template <typename T>
requires std::is_base_of_v<engine::Component, T>
struct Codec<engine::Ref<T>> {
    static std::string Expected() {
        return "the path of an object with the component, or {\"object\": path, \"component\": "
               "kind}, or null";
    }
    static bool Read(const Json& j, engine::Ref<T>& out, ReadContext& ctx) {
        codec::ComponentRefRequest request;
        if (!codec::ReadComponentRef(j, ctx, Expected(), request))
            return false;
        if (request.isNull) {
            out.Reset();
            return true;
        }
        const std::string want = ctx.registry().DisplayName(typeid(T));
        if (request.kind && !request.kind->template IsA<T>()) {
            ctx.Error(fmt::format("a {} component is not a {}", request.kind->name, want));
            return false;
        }
        if (ctx.validating()) {
            for (const KindEntry* k : request.target.componentKinds) {
                if (request.kind ? k->type == request.kind->type : k->template IsA<T>())
                    return true;
            }
            ctx.Error(fmt::format(
                "the object at \"{}\" has no {} component",
                j.is_string() ? j.template get<std::string>() : j.value("object", std::string()),
                request.kind ? request.kind->name : want));
            return false;
        }
        if (request.kind) {
            out = dynamic_cast<T*>(codec::FindComponentOfKind(*request.target.live, *request.kind));
        } else {
            out = request.target.live->template GetComponent<T>();
        }
        if (!out)
            ctx.Warning(fmt::format("no {} component found; the reference is left empty", want));
        return true;
    }
    static Json Write(const engine::Ref<T>& v, WriteContext& ctx) {
        const T* c = v.Get();
        bool first = c && c->gameObject().template GetComponent<T>() == c;
        return codec::WriteComponentRef(c, first, ctx);
    }
};

template <typename T>
requires std::is_base_of_v<engine::Resource, T>
struct Codec<engine::Ref<T>> {
    static std::string Expected() {
        return fmt::format("the name of a {} resource, or null", ShortTypeName(typeid(T)));
    }
    static bool Read(const Json& j, engine::Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        const auto& name = j.get_ref<const std::string&>();
        if (ctx.validating()) {
            std::string why;
            int known = codec::ResourceKnown<T>(ctx, name, why);
            if (known == 0) {
                ctx.Error(std::move(why));
                return false;
            }
            if (known == 1 && ctx.uses) {
                ctx.uses->push_back(
                    {name, ctx.registry().DisplayName(typeid(T)), &codec::ResourceExistsIn<T>});
            }
            return true;
        }
        out = ctx.world().resources.template Load<T>(name);
        if (!out) {
            ctx.Warning(fmt::format("no {} named \"{}\"; the reference is left empty",
                                    ctx.registry().DisplayName(typeid(T)), name));
        }
        return true;
    }
    static Json Write(const engine::Ref<T>& v, WriteContext&) {
        if (const T* r = v.Get())
            return r->name();
        return nullptr;
    }
};

// ---- wired events ----

// A list of calls, each {"object": path, "component": kind (optional), "operation": name,
// "argument": value (optional)}. An operation that takes an argument gets the fixed one
// given, or else the event's own argument when the types match.
template <typename... Args>
struct Codec<engine::WiredEvent<Args...>> {
    static std::string Expected() {
        return "a list of calls, each {\"object\": path, \"operation\": name}";
    }
    static bool Read(const Json& j, engine::WiredEvent<Args...>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Expected(Expected(), j);
            return false;
        }
        if (!ctx.validating())
            out.ClearPersistent();
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathScope at(ctx.path(), i);
            codec::WiredCallPlan plan;
            if (!codec::ReadWiredCall(j[i], ctx, codec::EventArgumentType<Args...>(), plan)) {
                ok = false;
                continue;
            }
            if (!ctx.validating() && plan.target)
                out.AddPersistent(MakeCall(std::move(plan)));
        }
        return ok;
    }
    static Json Write(const engine::WiredEvent<Args...>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& call : v.Persistent()) {
            out.push_back(codec::WriteWiredCall(call.target.Get(), call.targetPath, call.operation,
                                                call.argument, ctx));
        }
        return out;
    }

private:
    static engine::PersistentCall<Args...> MakeCall(codec::WiredCallPlan plan) {
        engine::PersistentCall<Args...> call;
        call.target = engine::Ref<engine::Object>(plan.target);
        call.targetPath = std::move(plan.targetPath);
        call.operation = plan.operation->name();
        call.argument = std::move(plan.argumentText);
        const OperationInfo* op = plan.operation;
        auto self = plan.self;
        if (!op->argument()) {
            call.invoke = [op, self](engine::Object& o, Args...) { op->Call(self(o), nullptr); };
        } else if (plan.fixedArgument) {
            call.invoke = [op, self, arg = std::move(plan.fixedArgument)](
                              engine::Object& o, Args...) { op->Call(self(o), arg.get()); };
        } else if constexpr (sizeof...(Args) == 1) {
            call.invoke = [op, self](engine::Object& o, Args... args) {
                op->Call(self(o), &args...);
            };
        }
        return call;
    }
};

}  // namespace breakroom::platform::content
