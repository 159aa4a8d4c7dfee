// Animation curves: lists of keys [time, value] or [time, value, in, out].

#include "platform/content/Codec.h"

#include <cmath>
#include <limits>

namespace breakroom::platform::content::codec {

namespace {

// A step tangent travels as the word "step", because JSON has no way to write infinity. Another
// string falls through to the number check and is refused there.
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

// An infinity of either sign becomes "step", so ReadTangent gives it back as the one kStepTangent.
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
    // Keys gather in a local list and the loop goes on past a bad one, so one read reports the
    // errors of all keys while out stays untouched.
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
            // The read stands left of && so that it still runs when an earlier part of the key has
            // failed.
            keyOk = ReadFloat(k[0], key.time, ctx) && keyOk;
        }
        {
            PathScope v(ctx.path(), std::size_t{1});
            keyOk = ReadFloat(k[1], key.value, ctx) && keyOk;
        }
        if (k.size() == 4) {
            PathScope in(ctx.path(), std::size_t{2});
            keyOk = ReadTangent(k[2], key.inTangent, ctx) && keyOk;
            // Swaps index 2 for 3 within the same scope, so an error in the out tangent points at
            // its own element and the path stays equally deep.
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
        // Two zero tangents are left out: time 0.5 and value 2 give [0.5, 2], while an out tangent
        // of 1 gives [0.5, 2, 0, 1].
        if (k.inTangent != 0 || k.outTangent != 0) {
            key.push_back(WriteTangent(k.inTangent));
            key.push_back(WriteTangent(k.outTangent));
        }
        out.push_back(std::move(key));
    }
    return out;
}

}  // namespace breakroom::platform::content::codec
