#include "platform/content/Codec.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/content/TypeBuilder.h"

namespace breakroom::platform::content::codec {

using engine::Color;
using engine::Quat;

bool ReadInt(const Json& j, std::int32_t& out, ReadContext& ctx) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<std::int32_t>(u);
            return true;
        }
    } else if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v >= kMin && v <= kMax) {
            out = static_cast<std::int32_t>(v);
            return true;
        }
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (d == std::floor(d) && d >= kMin && d <= kMax) {
            out = static_cast<std::int32_t>(d);
            return true;
        }
    } else {
        ctx.Expected("a whole number", j);
        return false;
    }
    ctx.Expected("a whole number from -2147483648 to 2147483647", j);
    return false;
}

bool ReadFloat(const Json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Expected("a number", j);
        return false;
    }
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        ctx.Expected("a number within the range of a float", j);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadFloats(const Json& j, float* out, std::size_t count, std::string_view expected,
                ReadContext& ctx) {
    if (!j.is_array() || j.size() != count) {
        ctx.Expected(expected, j);
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        PathScope at(ctx.path(), i);
        ok = ReadFloat(j[i], out[i], ctx) && ok;
    }
    return ok;
}

Json WriteFloats(const float* values, std::size_t count) {
    Json out = Json::array();
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(FloatToJson(values[i]));
    return out;
}

bool ReadEuler(const Json& j, Quat& out, ReadContext& ctx) {
    float e[3];
    if (!ReadFloats(j, e, 3, "Euler angles in degrees [x, y, z]", ctx))
        return false;
    out = Quat::Euler(e[0], e[1], e[2]);
    return true;
}

Json WriteEuler(Quat q) {
    engine::Vec3 e = q.Normalized().EulerAngles();
    float angles[3] = {e.x, e.y, e.z};
    for (float& a : angles) {
        double v = std::round(static_cast<double>(a) * 1000.0) / 1000.0;
        if (v > 180.0)
            v -= 360.0;
        if (v <= -180.0)
            v += 360.0;
        a = v == 0.0 ? 0.0f : static_cast<float>(v);
    }
    return WriteFloats(angles, 3);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool ParseColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool ReadColor(const Json& j, Color& out, ReadContext& ctx) {
    if (!j.is_string() || !ParseColor(j.get_ref<const std::string&>(), out)) {
        ctx.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
        return false;
    }
    return true;
}

std::string FormatColor(Color c) {
    std::uint8_t a = ToByte(c.a);
    if (a == 255)
        return fmt::format("#{:02X}{:02X}{:02X}", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(c.r), ToByte(c.g), ToByte(c.b), a);
}

namespace {

bool ReadTangent(const Json& j, float& out, ReadContext& ctx) {
    if (j.is_string() && j.get_ref<const std::string&>() == "step") {
        out = engine::kStepTangent;
        return true;
    }
    if (!j.is_number()) {
        ctx.Expected("a tangent (a number, or \"step\")", j);
        return false;
    }
    return ReadFloat(j, out, ctx);
}

Json WriteTangent(float t) {
    return std::isinf(t) ? Json("step") : FloatToJson(t);
}

}  // namespace

bool ReadCurve(const Json& j, engine::AnimationCurve& out, ReadContext& ctx) {
    constexpr std::string_view kKey = "a key [time, value] or [time, value, inTangent, outTangent]";
    if (!j.is_array()) {
        ctx.Expected(Codec<engine::AnimationCurve>::Expected(), j);
        return false;
    }
    std::vector<engine::Keyframe> keys;
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathScope at(ctx.path(), i);
        const Json& k = j[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            ctx.Expected(kKey, k);
            ok = false;
            continue;
        }
        engine::Keyframe key;
        bool keyOk = true;
        {
            PathScope t(ctx.path(), std::size_t{0});
            keyOk = ReadFloat(k[0], key.time, ctx) && keyOk;
        }
        {
            PathScope v(ctx.path(), std::size_t{1});
            keyOk = ReadFloat(k[1], key.value, ctx) && keyOk;
        }
        if (k.size() == 4) {
            PathScope in(ctx.path(), std::size_t{2});
            keyOk = ReadTangent(k[2], key.inTangent, ctx) && keyOk;
            ctx.path().Pop();
            ctx.path().Push(std::size_t{3});
            keyOk = ReadTangent(k[3], key.outTangent, ctx) && keyOk;
        }
        if (keyOk)
            keys.push_back(key);
        ok = ok && keyOk;
    }
    if (!ok)
        return false;
    std::string why;
    if (!out.SetKeys(keys, &why)) {
        ctx.Error("the curve's keys were refused: " + why);
        return false;
    }
    return true;
}

Json WriteCurve(const engine::AnimationCurve& c) {
    Json out = Json::array();
    for (const engine::Keyframe& k : c.Keys()) {
        Json key = {FloatToJson(k.time), FloatToJson(k.value)};
        if (k.inTangent != 0 || k.outTangent != 0) {
            key.push_back(WriteTangent(k.inTangent));
            key.push_back(WriteTangent(k.outTangent));
        }
        out.push_back(std::move(key));
    }
    return out;
}

bool ReadGradient(const Json& j, engine::Gradient& out, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Expected(Codec<engine::Gradient>::Expected(), j);
        return false;
    }
    std::vector<engine::GradientColorKey> colors(out.ColorKeys().begin(), out.ColorKeys().end());
    std::vector<engine::GradientAlphaKey> alphas(out.AlphaKeys().begin(), out.AlphaKeys().end());
    engine::GradientMode mode = out.Mode();
    bool ok = true;
    static const std::vector<std::string> kMembers = {"colors", "alphas", "mode"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        PathScope at(ctx.path(), key);
        const Json& v = *it;
        if (key == "colors" || key == "alphas") {
            const bool isColor = key == "colors";
            const std::string_view expected =
                isColor ? "a colour key [time, \"#RRGGBB\"]" : "an alpha key [time, alpha]";
            if (!v.is_array()) {
                ctx.Expected(fmt::format("a list of {}s", expected.substr(3)), v);
                ok = false;
                continue;
            }
            if (isColor)
                colors.clear();
            else
                alphas.clear();
            for (std::size_t i = 0; i < v.size(); ++i) {
                PathScope atKey(ctx.path(), i);
                const Json& k = v[i];
                if (!k.is_array() || k.size() != 2) {
                    ctx.Expected(expected, k);
                    ok = false;
                    continue;
                }
                float time = 0;
                bool keyOk;
                {
                    PathScope t(ctx.path(), std::size_t{0});
                    keyOk = ReadFloat(k[0], time, ctx);
                }
                PathScope val(ctx.path(), std::size_t{1});
                if (isColor) {
                    Color c;
                    if (!k[1].is_string() || k[1].get_ref<const std::string&>().size() != 7 ||
                        !ParseColor(k[1].get_ref<const std::string&>(), c)) {
                        ctx.Expected("a colour \"#RRGGBB\" (transparency goes in \"alphas\")",
                                     k[1]);
                        keyOk = false;
                    }
                    colors.push_back({c, time});
                } else {
                    float a = 1;
                    keyOk = ReadFloat(k[1], a, ctx) && keyOk;
                    alphas.push_back({a, time});
                }
                ok = ok && keyOk;
            }
        } else if (key == "mode") {
            if (v == "Blend") {
                mode = engine::GradientMode::Blend;
            } else if (v == "Fixed") {
                mode = engine::GradientMode::Fixed;
            } else {
                ctx.Expected("\"Blend\" or \"Fixed\"", v);
                ok = false;
            }
        } else {
            ctx.Error(
                fmt::format("a gradient has no member \"{}\"{}", key, DidYouMean(key, kMembers)));
            ok = false;
        }
    }
    if (!ok)
        return false;
    std::string why;
    if (!out.SetKeys(colors, alphas, &why)) {
        ctx.Error("the gradient's keys were refused: " + why);
        return false;
    }
    out.SetMode(mode);
    return true;
}

Json WriteGradient(const engine::Gradient& g) {
    Json colors = Json::array(), alphas = Json::array();
    for (const auto& k : g.ColorKeys())
        colors.push_back({FloatToJson(k.time), FormatColor({k.color.r, k.color.g, k.color.b, 1})});
    for (const auto& k : g.AlphaKeys())
        alphas.push_back({FloatToJson(k.time), FloatToJson(k.alpha)});
    Json out = {{"colors", std::move(colors)}, {"alphas", std::move(alphas)}};
    if (g.Mode() == engine::GradientMode::Fixed)
        out["mode"] = "Fixed";
    return out;
}

void UnknownEnumValue(const Json& j, std::span<const std::string> names, std::string_view type,
                      ReadContext& ctx) {
    std::string expected = "one of";
    const char* sep = " ";
    for (const auto& n : names) {
        expected += sep + Json(n).dump();
        sep = ", ";
    }
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        ctx.Error(fmt::format("unknown {} value \"{}\"{}; expected {}", type, text,
                              DidYouMean(text, names), expected));
        return;
    }
    ctx.Expected(expected, j);
}

// ---- references ----

bool ReadObjectPath(const Json& j, ReadContext& ctx, std::string_view expected, bool& isNull,
                    ObjectTarget& target) {
    isNull = false;
    if (j.is_null()) {
        isNull = true;
        return true;
    }
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
        ctx.Expected(expected, j);
        return false;
    }
    return ctx.FindObject(j.get_ref<const std::string&>(), target);
}

Json WriteObjectPath(const engine::SceneObject* object, WriteContext& ctx) {
    if (!object)
        return nullptr;
    if (ctx.pathOf) {
        if (auto path = ctx.pathOf(*object))
            return *path;
    }
    ctx.Warning(fmt::format("a reference to \"{}\", outside what is written, is written as null",
                            object->Path()));
    return nullptr;
}

bool ReadComponentRef(const Json& j, ReadContext& ctx, std::string_view expected,
                      ComponentRefRequest& request) {
    if (j.is_null()) {
        request.isNull = true;
        return true;
    }
    if (j.is_string()) {
        bool isNull = false;
        return ReadObjectPath(j, ctx, expected, isNull, request.target);
    }
    if (!j.is_object()) {
        ctx.Expected(expected, j);
        return false;
    }
    static const std::vector<std::string> kMembers = {"object", "component"};
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "object" && it.key() != "component") {
            PathScope at(ctx.path(), it.key());
            ctx.Error(fmt::format("a component reference has no member \"{}\"{}", it.key(),
                                  DidYouMean(it.key(), kMembers)));
            ok = false;
        }
    }
    auto objectIt = j.find("object");
    if (objectIt == j.end()) {
        ctx.Error("a component reference needs its \"object\"");
        return false;
    }
    {
        PathScope at(ctx.path(), "object");
        bool isNull = false;
        if (objectIt->is_null() ||
            !ReadObjectPath(*objectIt, ctx, "the path of an object in this file", isNull,
                            request.target)) {
            if (objectIt->is_null())
                ctx.Expected("the path of an object in this file", *objectIt);
            return false;
        }
    }
    if (auto compIt = j.find("component"); compIt != j.end()) {
        PathScope at(ctx.path(), "component");
        if (!compIt->is_string()) {
            ctx.Expected("the name of a component kind", *compIt);
            return false;
        }
        const auto& name = compIt->get_ref<const std::string&>();
        request.kind = ctx.registry().FindComponent(name);
        if (!request.kind) {
            auto names = ctx.registry().ComponentNames();
            ctx.Error(
                fmt::format("unknown component kind \"{}\"{}", name, DidYouMean(name, names)));
            return false;
        }
    }
    return ok;
}

Json WriteComponentRef(const engine::Component* component, bool firstOfFieldType,
                       WriteContext& ctx) {
    if (!component)
        return nullptr;
    Json path = WriteObjectPath(&component->gameObject(), ctx);
    if (path.is_null() || firstOfFieldType)
        return path;
    const KindEntry* kind = ctx.registry().FindByType(typeid(*component));
    if (!kind) {
        ctx.Warning(
            fmt::format("a reference to an unregistered {} on \"{}\" is written as the "
                        "object's first component of the field's type",
                        ShortTypeName(typeid(*component)), component->gameObject().Path()));
        return path;
    }
    return {{"object", std::move(path)}, {"component", kind->name}};
}

engine::Component* FindComponentOfKind(const engine::SceneObject& object, const KindEntry& kind) {
    for (const auto& c : object.components()) {
        if (c->IsAlive() && std::type_index(typeid(*c)) == kind.type)
            return c.get();
    }
    return nullptr;
}

// ---- wired calls ----

namespace {

const TypeDescriptor& ObjectOperations() {
    static const TypeDescriptor d = [] {
        TypeDescriptor out;
        TypeBuilder<engine::SceneObject> b(out);
        b.Operation("SetActive", &engine::SceneObject::SetActive);
        return out;
    }();
    return d;
}

void* ObjectSelf(engine::Object& o) {
    return static_cast<engine::SceneObject*>(&o);
}

// Where a call goes: the component (by kind) on the target object, or the object itself.
struct CallTarget {
    const KindEntry* kind = nullptr;         // null: the object's own operation
    engine::Component* component = nullptr;  // when building
    const OperationInfo* operation = nullptr;
};

}  // namespace

bool ReadWiredCall(const Json& entry, ReadContext& ctx, const std::type_info* eventArgument,
                   WiredCallPlan& plan) {
    constexpr std::string_view kExpected = "a call {\"object\": path, \"operation\": name}";
    if (!entry.is_object()) {
        ctx.Expected(kExpected, entry);
        return false;
    }
    static const std::vector<std::string> kMembers = {"object", "component", "operation",
                                                      "argument"};
    bool ok = true;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (std::find(kMembers.begin(), kMembers.end(), it.key()) == kMembers.end()) {
            PathScope at(ctx.path(), it.key());
            ctx.Error(fmt::format("a call has no member \"{}\"{}", it.key(),
                                  DidYouMean(it.key(), kMembers)));
            ok = false;
        }
    }
    auto objectIt = entry.find("object");
    auto operationIt = entry.find("operation");
    if (objectIt == entry.end() || operationIt == entry.end()) {
        ctx.Error(fmt::format("a call needs {}",
                              objectIt == entry.end() ? "its \"object\"" : "its \"operation\""));
        return false;
    }
    ObjectTarget target;
    {
        PathScope at(ctx.path(), "object");
        bool isNull = false;
        if (!objectIt->is_string() ||
            !ReadObjectPath(*objectIt, ctx, "the path of an object in this file", isNull, target)) {
            if (!objectIt->is_string())
                ctx.Expected("the path of an object in this file", *objectIt);
            return false;
        }
        plan.targetPath = objectIt->get<std::string>();
    }
    if (!operationIt->is_string()) {
        PathScope at(ctx.path(), "operation");
        ctx.Expected("the name of an operation", *operationIt);
        return false;
    }
    const auto& opName = operationIt->get_ref<const std::string&>();

    CallTarget call;
    if (auto compIt = entry.find("component"); compIt != entry.end()) {
        const auto& name = compIt->is_string() ? compIt->get_ref<const std::string&>() : "";
        {
            PathScope at(ctx.path(), "component");
            if (!compIt->is_string()) {
                ctx.Expected("the name of a component kind", *compIt);
                return false;
            }
            call.kind = ctx.registry().FindComponent(name);
            if (!call.kind) {
                auto names = ctx.registry().ComponentNames();
                ctx.Error(
                    fmt::format("unknown component kind \"{}\"{}", name, DidYouMean(name, names)));
                return false;
            }
            bool present = false;
            if (ctx.validating()) {
                for (const KindEntry* k : target.componentKinds)
                    present = present || k->type == call.kind->type;
            } else {
                call.component = FindComponentOfKind(*target.live, *call.kind);
                present = call.component != nullptr;
            }
            if (!present) {
                ctx.Error(
                    fmt::format("the object at \"{}\" has no {} component", plan.targetPath, name));
                return false;
            }
        }
        call.operation = call.kind->descriptor->FindOperation(opName);
        if (!call.operation) {
            PathScope at(ctx.path(), "operation");
            auto names = call.kind->descriptor->OperationNames();
            ctx.Error(fmt::format("{} has no operation \"{}\"{}", name, opName,
                                  DidYouMean(opName, names)));
            return false;
        }
    } else {
        // The first component, in order, whose kind has the operation; else the object's own.
        std::vector<std::string> known;
        if (ctx.validating()) {
            for (const KindEntry* k : target.componentKinds) {
                if (const OperationInfo* op = k->descriptor->FindOperation(opName)) {
                    call.kind = k;
                    call.operation = op;
                    break;
                }
                for (auto& n : k->descriptor->OperationNames())
                    known.push_back(std::move(n));
            }
        } else {
            for (const auto& c : target.live->components()) {
                if (!c->IsAlive())
                    continue;
                const KindEntry* k = ctx.registry().FindByType(typeid(*c));
                if (!k)
                    continue;
                if (const OperationInfo* op = k->descriptor->FindOperation(opName)) {
                    call.kind = k;
                    call.component = c.get();
                    call.operation = op;
                    break;
                }
            }
        }
        if (!call.operation)
            call.operation = ObjectOperations().FindOperation(opName);
        if (!call.operation) {
            for (auto& n : ObjectOperations().OperationNames())
                known.push_back(std::move(n));
            PathScope at(ctx.path(), "operation");
            ctx.Error(
                fmt::format("neither the object at \"{}\" nor its components have an "
                            "operation \"{}\"{}",
                            plan.targetPath, opName, DidYouMean(opName, known)));
            return false;
        }
    }

    const ArgumentType* arg = call.operation->argument();
    auto argIt = entry.find("argument");
    if (!arg) {
        if (argIt != entry.end()) {
            PathScope at(ctx.path(), "argument");
            ctx.Error(fmt::format("the operation \"{}\" takes no argument", opName));
            return false;
        }
    } else if (argIt != entry.end()) {
        PathScope at(ctx.path(), "argument");
        std::shared_ptr<void> value = arg->Read(*argIt, ctx);
        if (!value)
            return false;
        plan.argumentText = argIt->dump();
        if (!ctx.validating())
            plan.fixedArgument = std::move(value);
    } else if (eventArgument && std::type_index(*eventArgument) == arg->Type()) {
        plan.passEventArgument = true;
    } else {
        ctx.Error(fmt::format("the operation \"{}\" takes {}; give it with \"argument\"", opName,
                              arg->Expected()));
        return false;
    }

    plan.operation = call.operation;
    if (!ctx.validating()) {
        if (call.kind) {
            plan.target = call.component;
            plan.self = call.kind->selfFromObject;
        } else {
            plan.target = target.live;
            plan.self = &ObjectSelf;
        }
    }
    return ok;
}

Json WriteWiredCall(const engine::Object* target, std::string_view storedPath,
                    std::string_view operation, std::string_view argument, WriteContext& ctx) {
    Json out = Json::object();
    const auto* component = dynamic_cast<const engine::Component*>(target);
    const engine::SceneObject* object =
        component ? &component->gameObject() : dynamic_cast<const engine::SceneObject*>(target);
    std::optional<std::string> path;
    if (object && ctx.pathOf)
        path = ctx.pathOf(*object);
    out["object"] = path ? *path : std::string(storedPath);
    if (component) {
        // The kind is written only when the call would otherwise reach another component.
        const engine::Component* first = nullptr;
        for (const auto& c : object->components()) {
            const KindEntry* k = ctx.registry().FindByType(typeid(*c));
            if (c->IsAlive() && k && k->descriptor->FindOperation(operation)) {
                first = c.get();
                break;
            }
        }
        if (first != component) {
            if (const KindEntry* k = ctx.registry().FindByType(typeid(*component)))
                out["component"] = k->name;
        }
    }
    out["operation"] = operation;
    if (!argument.empty())
        out["argument"] = Json::parse(argument, nullptr, false);
    return out;
}

}  // namespace breakroom::platform::content::codec
