#pragma once
// The frame every field codec shares: Codec<T> itself, the enumeration names, the Describe
// concepts and the helpers the codecs' sources implement (see Codec.h for the field types).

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

// ---- helpers shared by the codecs (Codec*.cpp) ----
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

}  // namespace breakroom::platform::content
