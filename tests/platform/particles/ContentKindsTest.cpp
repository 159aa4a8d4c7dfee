// The particle system as content names it: the main module, emission with its bursts and the
// shape read from content, modes by name; a mistyped module field names the nearest one.

#include "platform/particles/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::particles {
namespace {

using content::testing::ContentTest;

class ParticlesContentKinds : public ContentTest {
protected:
    // Registers the kinds before any test body runs, so the scenes below can name "ParticleSystem"
    // and its fields.
    ParticlesContentKinds() { RegisterParticlesContentKinds(world); }
};

TEST_F(ParticlesContentKinds, ASceneSetsTheModulesAndBursts) {
    // Several fields are left out on purpose, within the main module, the colour pair and both
    // bursts, so the test shows that a partly filled object changes only what it names.
    ASSERT_NE(LoadScene(R"({"name": "Party", "objects": [{"name": "Confetti", "components": [
      {"kind": "ParticleSystem", "fields": {
        "main": {"duration": 2, "looping": false, "playOnAwake": false,
                 "startSpeed": {"mode": "TwoConstants", "constantMin": 1, "constantMax": 3},
                 "startColor": {"mode": "TwoColors", "colorMin": "#FF0000"},
                 "maxParticles": 50, "stopAction": "Destroy"},
        "emission": {"rateOverTime": 0, "bursts": [
          {"time": 0.5, "count": {"constantMax": 12}, "cycleCount": 2}, {"probability": 0.5}]},
        "shape": {"radius": 0.25}}}]}]})"),
              nullptr)
        << Errors();

    engine::SceneObject* o = world.FindObject("Confetti");
    ASSERT_NE(o, nullptr);
    auto* ps = o->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->main.duration, 2);
    EXPECT_FALSE(ps->main.looping);
    EXPECT_EQ(ps->main.startSpeed.mode, MinMaxCurveMode::TwoConstants);
    EXPECT_EQ(ps->main.startSpeed.constantMin, 1);
    EXPECT_EQ(ps->main.startSpeed.constantMax, 3);
    EXPECT_EQ(ps->main.startColor.mode, MinMaxGradientMode::TwoColors);
    // A colour written with six digits has no alpha part and reads as fully opaque.
    EXPECT_EQ(ps->main.startColor.colorMin, (engine::Color{1, 0, 0, 1}));
    // Content gave only colorMin, so the other end of the pair keeps its default, white.
    EXPECT_EQ(ps->main.startColor.colorMax, engine::Color::White());
    EXPECT_EQ(ps->main.startLifetime.constantMax, 5);  // left out: keeps its default
    EXPECT_EQ(ps->main.maxParticles, 50);
    EXPECT_EQ(ps->main.stopAction, ParticleSystemStopAction::Destroy);
    EXPECT_EQ(ps->emission.rateOverTime, 0);
    ASSERT_EQ(ps->emission.bursts.size(), 2u);
    // Exact comparison works for these fractions because 0.5 and 0.25 have exact binary forms.
    EXPECT_EQ(ps->emission.bursts[0].time, 0.5f);
    EXPECT_EQ(ps->emission.bursts[0].count.constantMax, 12);
    EXPECT_EQ(ps->emission.bursts[0].cycleCount, 2);
    // The second burst sets only its probability, so its count stays at the default of 30 and
    // takes nothing from the 12 of the burst before it.
    EXPECT_EQ(ps->emission.bursts[1].count.constantMax, 30);
    EXPECT_EQ(ps->emission.bursts[1].probability, 0.5f);
    EXPECT_EQ(ps->shape.radius, 0.25f);
}

TEST_F(ParticlesContentKinds, AMistypedModuleFieldNamesTheNearestOne) {
    // One letter is missing from "duration". The whole scene is refused, not loaded with the field
    // skipped.
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [{"name": "Confetti", "components": [
        {"kind": "ParticleSystem", "fields": {"main": {"duraton": 2}}}]}]})"));
    // The message gives the full path down to the wrong key, with list positions counted from 0,
    // so an author can find it in a large scene.
    EXPECT_TRUE(report.Contains(
        R"(/objects/0/components/0/fields/main/duraton: MainModule has no field "duraton" (did you mean "duration"?))"))
        << Errors();
}

}  // namespace
}  // namespace breakroom::platform::particles
