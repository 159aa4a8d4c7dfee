// Colours ("#RRGGBB", "#RRGGBBAA") and gradients of them.

#include "platform/content/Codec.h"

#include "platform/engine/HexColor.h"

#include <algorithm>
#include <cmath>

namespace breakroom::platform::content::codec {

using engine::Color;

namespace {

// Converts colours between floats and hex text, and reads and writes gradients made of such
// colours and separate alpha keys. Reading a gradient works on copies of its keys and mode,
// gathers the errors of all members, and hands the result to the gradient only when there were
// none. Colour keys carry no transparency in either direction; that travels in the alpha keys. The
// helper for unknown enumeration values builds its message from the list of permitted names.
std::uint8_t ToByte(float v) {
    // Clamping first keeps 1.2 at 255 instead of letting it wrap in the byte. Halves round up: 0.5
    // gives 127.5, hence 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool ParseColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#')
        return false;
    const std::optional<Color> c = engine::ParseHexDigits(text.substr(1));
    // `out` is assigned only when the digits parse, so a refused text leaves the caller's colour
    // alone.
    if (c)
        out = *c;
    return c.has_value();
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
    // Opacity is judged on the rounded byte, not the float: alpha 0.999 gives 254.7, hence 255 and
    // the short form, while 0.998 gives 254 and is written with its alpha digits.
    if (a == 255)
        return fmt::format("#{:02X}{:02X}{:02X}", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(c.r), ToByte(c.g), ToByte(c.b), a);
}

bool ReadGradient(const Json& j, engine::Gradient& out, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Expected(Codec<engine::Gradient>::Expected(), j);
        return false;
    }
    // Starts from the gradient's present keys and mode, so a member the JSON leaves out keeps its
    // current value.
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
            // A list that is given replaces the old keys entirely; it is not merged with them.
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
                    // The inner block closes the scope for index 0 before the one for index 1
                    // opens; otherwise errors in the second element would be reported beneath the
                    // first.
                    PathScope t(ctx.path(), std::size_t{0});
                    keyOk = ReadFloat(k[0], time, ctx);
                }
                PathScope val(ctx.path(), std::size_t{1});
                if (isColor) {
                    Color c;
                    // Seven characters means "#" and six digits, so "#RRGGBBAA" is refused here
                    // even though ParseColor handles it.
                    if (!k[1].is_string() || k[1].get_ref<const std::string&>().size() != 7 ||
                        !ParseColor(k[1].get_ref<const std::string&>(), c)) {
                        ctx.Expected("a colour \"#RRGGBB\" (transparency goes in \"alphas\")",
                                     k[1]);
                        keyOk = false;
                    }
                    colors.push_back({c, time});
                } else {
                    float a = 1;
                    // Reads the alpha even when the time was bad, so both faults are reported. The
                    // key is still added, but a false `ok` stops the list from being used.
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
    // Up to here `out` has only been read, so any error above leaves the gradient unchanged.
    if (!ok)
        return false;
    std::string why;
    // SetKeys has its own say on the keys as a whole, and the mode is set only once it accepts
    // them.
    if (!out.SetKeys(colors, alphas, &why)) {
        ctx.Error("the gradient's keys were refused: " + why);
        return false;
    }
    out.SetMode(mode);
    return true;
}

Json WriteGradient(const engine::Gradient& g) {
    Json colors = Json::array(), alphas = Json::array();
    // Alpha is forced to 1 so that FormatColor picks the six-digit form, the only one ReadGradient
    // takes for a colour key.
    for (const auto& k : g.ColorKeys())
        colors.push_back({FloatToJson(k.time), FormatColor({k.color.r, k.color.g, k.color.b, 1})});
    for (const auto& k : g.AlphaKeys())
        alphas.push_back({FloatToJson(k.time), FloatToJson(k.alpha)});
    Json out = {{"colors", std::move(colors)}, {"alphas", std::move(alphas)}};
    // Blend is expressed by leaving "mode" out.
    if (g.Mode() == engine::GradientMode::Fixed)
        out["mode"] = "Fixed";
    return out;
}

void UnknownEnumValue(const Json& j, std::span<const std::string> names, std::string_view type,
                      ReadContext& ctx) {
    std::string expected = "one of";
    const char* sep = " ";
    for (const auto& n : names) {
        // Dumping each name as JSON adds the quotes and escapes, giving text such as: one of
        // "Blend", "Fixed".
        expected += sep + Json(n).dump();
        sep = ", ";
    }
    // Only a string can be a misspelt name, so only it gets the nearest-name hint; other JSON
    // types are reported as the wrong kind of value.
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        ctx.Error(fmt::format("unknown {} value \"{}\"{}; expected {}", type, text,
                              DidYouMean(text, names), expected));
        return;
    }
    ctx.Expected(expected, j);
}

}  // namespace breakroom::platform::content::codec
