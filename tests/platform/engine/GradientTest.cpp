/*
 * Checks how a Gradient turns a time into a colour, and which key sets it accepts. Colour and
 * alpha have separate key lists that are evaluated independently and joined in the result. Make
 * builds a gradient through SetKeys and SetMode, and ExpectSamples compares its Evaluate results
 * channel by channel. The last test covers the limits on key count and time, and that a refused
 * set changes nothing.
 */
#include "platform/engine/Gradient.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace breakroom::platform::engine {
namespace {

// The time serves only to label a failure; it takes no part in the comparison.
void ExpectColor(Color actual, Color expected, float t) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << "at t = " << t;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << "at t = " << t;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << "at t = " << t;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << "at t = " << t;
}

struct Sample {
    float t;
    Color expected;
};

void ExpectSamples(const Gradient& g, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples)
        ExpectColor(g.Evaluate(s.t), s.expected, s.t);
}

// A refused key set fails the test here with its reason but does not stop it, so the samples that
// follow may then fail too.
Gradient Make(std::vector<GradientColorKey> colours, std::vector<GradientAlphaKey> alphas,
              GradientMode mode = GradientMode::Blend) {
    Gradient g;
    std::string why;
    EXPECT_TRUE(g.SetKeys(colours, alphas, &why)) << why;
    g.SetMode(mode);
    return g;
}

TEST(GradientTest, DefaultIsOpaqueWhite) {
    Gradient g;
    ExpectSamples(g, {{0, Color::White()}, {0.5f, Color::White()}, {1, Color::White()}});
    EXPECT_EQ(g.ColorKeys().size(), 2u);
    EXPECT_EQ(g.AlphaKeys().size(), 2u);
    EXPECT_EQ(g.Mode(), GradientMode::Blend);
}

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
    // Alpha reaches 0 at time 0.5 while the colour runs on to 1. At 0.25 the colour is therefore a
    // quarter of the way along but alpha is already halfway, at 0.5; after 0.5 alpha holds its
    // last key.
    Gradient g = Make({{Color::Red(), 0}, {Color::Blue(), 1}}, {{1, 0}, {0, 0.5f}});
    ExpectSamples(g, {
                         {0, {1, 0, 0, 1}},
                         {0.25f, {0.75f, 0, 0.25f, 0.5f}},
                         {0.5f, {0.5f, 0, 0.5f, 0}},
                         {0.75f, {0.25f, 0, 0.75f, 0}},
                         {1, {0, 0, 1, 0}},
                     });
}

TEST(GradientTest, HoldsTheEndKeysOutsideThemAndClampsTime) {
    // The single alpha key applies at all times. Time 0.5 lies midway between the colour keys at
    // 0.2 and 0.8, which gives half red and half green.
    Gradient g = Make({{Color::Red(), 0.2f}, {Color::Green(), 0.8f}}, {{0.4f, 0.5f}});
    ExpectSamples(g, {
                         {-3, {1, 0, 0, 0.4f}},
                         {0, {1, 0, 0, 0.4f}},
                         {0.2f, {1, 0, 0, 0.4f}},
                         {0.5f, {0.5f, 0.5f, 0, 0.4f}},
                         {0.8f, {0, 1, 0, 0.4f}},
                         {1, {0, 1, 0, 0.4f}},
                         {7, {0, 1, 0, 0.4f}},
                     });
    // NaN gives the same result as a time before the first key.
    ExpectColor(g.Evaluate(std::nanf("")), {1, 0, 0, 0.4f}, 0);
}

TEST(GradientTest, FixedModeShowsTheKeyAtOrAfterTime) {
    Gradient g = Make({{Color::Red(), 0.25f}, {Color::Green(), 0.5f}, {Color::Blue(), 1}},
                      {{0.2f, 0.5f}, {0.9f, 1}}, GradientMode::Fixed);
    // No mixing happens in this mode. At 0.3 the red key at 0.25 has passed, so the green one at
    // 0.5 already shows in full. A key still counts at its own time, so alpha stays 0.2 at 0.5 and
    // becomes 0.9 just after. Past the last key, that key holds.
    ExpectSamples(g, {
                         {0, {1, 0, 0, 0.2f}},
                         {0.25f, {1, 0, 0, 0.2f}},
                         {0.3f, {0, 1, 0, 0.2f}},
                         {0.5f, {0, 1, 0, 0.2f}},
                         {0.51f, {0, 0, 1, 0.9f}},
                         {1, {0, 0, 1, 0.9f}},
                         {2, {0, 0, 1, 0.9f}},
                     });
}

TEST(GradientTest, ColourKeyAlphaIsIgnoredAndKeysAreSorted) {
    // Both lists are given latest first, and the colours carry alpha 0. If that alpha leaked into
    // the result, the samples would read 0 instead of 1, 0.75 and 0.5.
    Gradient g = Make({{Color(0, 0, 1, 0), 1}, {Color(1, 0, 0, 0), 0}}, {{0.5f, 1}, {1, 0}});
    EXPECT_EQ(g.ColorKeys()[0].time, 0);
    EXPECT_EQ(g.AlphaKeys()[0].time, 0);
    ExpectSamples(g, {{0, {1, 0, 0, 1}}, {0.5f, {0.5f, 0, 0.5f, 0.75f}}, {1, {0, 0, 1, 0.5f}}});
}

TEST(GradientTest, BadKeySetsAreRefusedAndTheGradientKept) {
    const std::vector<GradientColorKey> fine = {{Color::Red(), 0}, {Color::Blue(), 1}};
    const std::vector<GradientAlphaKey> opaque = {{1, 0}};
    // The times i / 8 run from 0 to 1 and are all valid, so the count alone is the reason for
    // refusal.
    std::vector<GradientColorKey> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back({Color::Green(), i / 8.0f});
    std::vector<GradientAlphaKey> nineAlphas;
    for (int i = 0; i < 9; ++i)
        nineAlphas.push_back({1, i / 8.0f});

    // Each case breaks one rule and keeps the other list valid, so the expected text can only come
    // from that rule. Times must lie within 0 to 1, which also excludes NaN.
    struct Case {
        std::vector<GradientColorKey> colours;
        std::vector<GradientAlphaKey> alphas;
        const char* why;
    } cases[] = {
        {nine, opaque, "9 colour keys, at most 8"},
        {fine, nineAlphas, "9 alpha keys, at most 8"},
        {{}, opaque, "no colour keys"},
        {fine, {}, "no alpha keys"},
        {{{Color::Red(), 0}, {Color::Blue(), 1.5f}}, opaque, "colour key 1 has time 1.5"},
        {fine, {{1, -0.1f}}, "alpha key 0 has time -0.1"},
        {{{Color::Red(), std::nanf("")}}, opaque, "colour key 0 has time nan"},
    };
    for (const Case& c : cases) {
        Gradient g;
        std::string why;
        EXPECT_FALSE(g.SetKeys(c.colours, c.alphas, &why));
        // Only part of the message is matched, so its wording may grow around the count, or the
        // key index and time.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(g, Gradient()) << "the default keys are kept";
    }

    // Dropping the ninth key leaves exactly the permitted number. The last one then sits at 0.875,
    // so a set need not have a key at time 1.
    nine.pop_back();
    Gradient eight;
    EXPECT_TRUE(eight.SetKeys(nine, opaque));
    EXPECT_EQ(eight.ColorKeys().size(), Gradient::kMaxKeys);
}

}  // namespace
}  // namespace breakroom::platform::engine
