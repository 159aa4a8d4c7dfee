/*
 * Gives C++ value types their JSON form through specialisations of Codec, chosen by the type of
 * the field. Expected words the error text, Read reports a problem through the context and returns
 * false, and Write produces the JSON. Codecs of lists, fixed-size lists and records call the
 * codecs of what they contain, so nested types work without further code. Lists go on after a bad
 * element to report the others too, which means that their output may be partly filled when Read
 * returns false. Polymorphic values also go through the registry, which finds the kind by its name
 * or by its actual type.
 */
#pragma once
// Codecs of plain values: numbers, texts, vectors, rotations, colours, curves, gradients,
// enumerations, lists, fixed-size lists, records and instances of polymorphic kinds.

#include "platform/content/CodecBase.h"

namespace breakroom::platform::content {

template <>
struct Codec<bool> {
    static std::string Expected() { return "true or false"; }
    // Only JSON true and false pass; 0, 1 and the string "true" are refused.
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
        // The numbers go to a local array first, so a refused list leaves the vector with its
        // former value.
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

// The file holds Euler angles while the field holds a quaternion. ReadEuler and WriteEuler must
// therefore agree on units and axis order, or a rotation would change on each round trip.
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
    // ReadCurve uses this same text when the JSON is not a list, so a change to the key format has
    // to be made here as well as there.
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

// Covers enumerations that have a table of names. The specialisation after it catches the others,
// and the two conditions exclude each other so that the choice is never ambiguous.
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
        // The separator starts as a space and becomes a comma after the first name, and dump adds
        // the quotes: names A and B give: one of "A", "B".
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
            // The comparison is exact, including case. A value that is not a string skips the loop
            // and meets the same error as an unknown name.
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
        // When two names share a value, the first in the table is written, though Read accepts
        // both.
        for (const auto& [name, value] : EnumValues<E>()) {
            if (value == v)
                return name;
        }
        // A value outside the table is written as its number, and the warning keeps this from
        // passing unnoticed.
        ctx.Warning(fmt::format("{} value {} has no name; written as a number",
                                ShortTypeName(typeid(E)), static_cast<long long>(v)));
        return static_cast<long long>(v);
    }
};

template <typename E>
requires(std::is_enum_v<E> && !DescribedEnum<E>) struct Codec<E> {
    // The condition depends on E, so the message appears only when such an enumeration is really
    // used as a field, not whenever this header is included.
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
        // Elements may be lists themselves, so the depth is checked before going further down. It
        // comes before clear, so a refusal here leaves the old list in place.
        if (!ctx.CheckDepth())
            return false;
        // Replaces the old contents instead of adding to them. A bad element keeps its place in
        // the list, so three entries with a bad second one still give three elements and a false
        // result.
        out.clear();
        out.reserve(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathScope at(ctx.path(), i);
            // A vector of bool packs its elements into bits, so back() gives no real bool
            // reference to read into. A local value takes its place.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                ok = Codec<bool>::Read(j[i], b, ctx) && ok;
                out.push_back(b);
            } else {
                out.emplace_back();
                // Read comes before ok in the condition, so elements after a bad one are still
                // read and their errors reported.
                ok = Codec<T>::Read(j[i], out.back(), ctx) && ok;
            }
        }
        return ok;
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                // The element is a proxy object here; the cast makes it a real bool for the JSON.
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
        // With N = 3 and a list of two floats the message reads: expected a list of 3 elements,
        // each a number, found 2 elements.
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
            // Elements are read in place, so those that succeed are already changed when another
            // one makes the whole read fail.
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
        // The descriptor works on an untyped address, so the pointer must be to exactly the R that
        // it describes.
        return d.ReadFields(&out, j, ctx, d.typeName());
    }
    static Json Write(const R& v, WriteContext& ctx) {
        // Built once for each record type and passed to WriteFields as the set of default values.
        // It requires R to be default constructible.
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
            // The scope ends with this block, so that errors in the fields read below are not
            // reported under "kind".
            PathScope atKind(ctx.path(), "kind");
            if (!kindIt->is_string()) {
                ctx.Expected(fmt::format("the name of a {} kind", base), *kindIt);
                return false;
            }
            const auto& name = kindIt->template get_ref<const std::string&>();
            // The search covers only kinds registered for this Base, so the name of a kind that
            // belongs to another base counts as unknown.
            entry = ctx.registry().FindKind(typeid(Base), name);
            if (!entry) {
                auto names = ctx.registry().KindNames(typeid(Base));
                ctx.Error(
                    fmt::format("unknown {} kind \"{}\"{}", base, name, DidYouMean(name, names)));
                return false;
            }
        }
        // No instance is made while validating, and ReadFields gets null in place of an object.
        // "kind" is passed along because it belongs to this codec and is not one of the fields.
        if (ctx.validating())
            return entry->descriptor->ReadFields(nullptr, j, ctx, entry->name, {"kind"});
        // A cast from void* adjusts nothing, so make must return an address that is already that
        // of the Base part. The pointer takes ownership before the fields are read, so a failed
        // read leaves a partly filled instance and no leak.
        out.reset(static_cast<Base*>(entry->make()));
        return entry->descriptor->ReadFields(entry->self(out.get()), j, ctx, entry->name, {"kind"});
    }
    static Json Write(const std::unique_ptr<Base>& v, WriteContext& ctx) {
        if (!v)
            return nullptr;
        // Looks up the actual class of the instance, which works because Base is required to be
        // polymorphic.
        const KindEntry* entry = ctx.registry().FindByType(typeid(*v));
        if (!entry) {
            ctx.Warning(fmt::format("{} of an unregistered kind {} is written as null",
                                    ShortTypeName(typeid(Base)), ShortTypeName(typeid(*v))));
            return nullptr;
        }
        // The double braces make an object with one member; the fields are then added to the same
        // object.
        Json out = {{"kind", entry->name}};
        // The constness is dropped only because self takes a mutable pointer.
        Base* self = const_cast<Base*>(v.get());
        // The instance and the prototype, which supplies the defaults, both pass through self, so
        // the descriptor sees two addresses of the same concrete type.
        entry->descriptor->WriteFields(
            entry->self(self), entry->self(const_cast<void*>(entry->Prototype())), ctx, out);
        return out;
    }
};

}  // namespace breakroom::platform::content
