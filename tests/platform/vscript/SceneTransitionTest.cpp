/*
 * Checks the fade that hides a scene change. Start puts up an overlay, its opacity rises to 1, the
 * scene loads behind it, and the opacity falls again until the overlay is removed. Half of the
 * duration goes to each direction. The fixture registers two small scenes and notes the overlay's
 * opacity at each load, so a load on a half-covered screen would show up in `loads`. Frames of 0.1
 * s make the expected opacities easy to count.
 */
#include "platform/vscript/SceneTransition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace breakroom::platform::vscript {
namespace {

using engine::LoadSceneMode;

struct TransitionFixture : ::testing::Test {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    engine::LogCapture log{world.log};
    SceneTransition& transition = SceneTransition::Of(world);
    std::vector<std::string> loads;  // "<scene> at opacity <o>"
    static constexpr float kDt = 0.1f;

    TransitionFixture() {
        for (const char* name : {"Menu", "Game"}) {
            // The builder adds one root object and reports success. `name` is captured by value as
            // a pointer to a literal, so it remains valid after the loop.
            world.scenes().Register(name, {.build = [name](engine::World& w, engine::Scene&) {
                                        w.CreateObject(std::string(name) + " Root");
                                        return true;
                                    }});
        }
        // Menu is loaded before the handler is added, so `loads` holds only what the tests
        // themselves set off.
        world.scenes().LoadSceneNow("Menu");
        world.scenes().sceneLoaded.Add([this](engine::Scene& s, LoadSceneMode) {
            auto* fade = world.FindFirstObjectByType<FadeOverlay>();
            loads.push_back(s.name() + " at " + (fade ? std::to_string(fade->opacity) : "none"));
        });
    }
    FadeOverlay* Fade() const { return world.FindFirstObjectByType<FadeOverlay>(); }
};

TEST_F(TransitionFixture, CoversLoadsBehindTheOverlayAndUncovers) {
    engine::SceneObject* overlay = transition.Start("Game", LoadSceneMode::Single, 1.0f);
    ASSERT_NE(overlay, nullptr);
    auto* fade = overlay->GetComponent<FadeOverlay>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->opacity, 0.0f) << "not showing yet, so the caller can tint it";
    fade->color = engine::Color::Red();
    // A single-mode load clears away the current scene's objects, so the overlay has to live in
    // the scene that is kept across loads.
    EXPECT_EQ(overlay->scene(), &world.scenes().dontDestroyOnLoadScene());
    EXPECT_EQ(transition.phase(), SceneTransition::Phase::Covering);

    world.StepFrames(2, kDt);
    // Covering takes half of the 1 s, so two frames of 0.1 s give 0.2 / 0.5 = 0.4. Three more
    // reach full cover, and only then does the scene load.
    EXPECT_NEAR(fade->opacity, 0.4f, 1e-4f);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    world.StepFrames(3, kDt);
    EXPECT_EQ(loads, (std::vector<std::string>{"Game at 1.000000"}));
    EXPECT_EQ(world.scenes().activeSceneName(), "Game");
    EXPECT_TRUE(overlay->IsAlive()) << "the overlay survives the load it hides";
    EXPECT_EQ(fade->color, engine::Color::Red()) << "the tint stays";

    world.StepFrames(3, kDt);
    EXPECT_EQ(transition.phase(), SceneTransition::Phase::Uncovering);
    EXPECT_LT(fade->opacity, 1.0f);
    // Twelve frames in all, 1.2 s, which leaves some room beyond the 1 s duration.
    world.StepFrames(4, kDt);
    EXPECT_FALSE(transition.IsRunning());
    EXPECT_EQ(transition.overlay(), nullptr);
    EXPECT_EQ(Fade(), nullptr) << "the overlay is removed once uncovered";
}

TEST_F(TransitionFixture, RunsOnUnscaledTime) {
    world.time.SetTimeScale(0);
    transition.Start("Game", LoadSceneMode::Single, 1.0f);
    // 1.5 s of real time for a 1 s transition. On scaled time the opacity would stay at 0 and
    // nothing would load.
    world.StepFrames(15, kDt);
    EXPECT_EQ(loads, (std::vector<std::string>{"Game at 1.000000"}));
    EXPECT_FALSE(transition.IsRunning());
}

TEST_F(TransitionFixture, AFreshStartReplacesTheTransitionInProgress) {
    // A Ref instead of a plain pointer, because the object is destroyed during the test and the
    // reference must then turn false.
    engine::Ref<engine::SceneObject> first(transition.Start("Game", LoadSceneMode::Single, 1.0f));
    // 0.3 s is short of the 0.5 s needed to cover, so Game has not been loaded when the second
    // start takes over.
    world.StepFrames(3, kDt);
    engine::SceneObject* second = transition.Start("Menu", LoadSceneMode::Single, 0.4f);
    EXPECT_NE(second, first.Get());
    EXPECT_EQ(second->GetComponent<FadeOverlay>()->opacity, 0.0f) << "a fresh overlay";
    world.Step(kDt);
    EXPECT_FALSE(first) << "the earlier overlay is removed";
    world.StepFrames(6, kDt);
    EXPECT_EQ(loads, (std::vector<std::string>{"Menu at 1.000000"})) << "Game never loaded";
    EXPECT_EQ(Fade(), nullptr);
}

TEST_F(TransitionFixture, AnUnknownSceneIsLoggedAndUncovered) {
    transition.Start("Nowhere", LoadSceneMode::Single, 0.2f);
    // The failed load falls in the middle of the fade. The transition must still go on to uncover,
    // which 0.4 s allows for with a duration of 0.2 s.
    world.StepFrames(4, kDt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_EQ(Fade(), nullptr) << "the screen is not left covered";
}

TEST_F(TransitionFixture, AZeroDurationCutsAndAdditiveLoadsKeepTheScene) {
    transition.Start("Game", LoadSceneMode::Additive, 0);
    // With no duration to spread the fade over, the overlay is opaque as soon as Start returns.
    EXPECT_EQ(Fade()->opacity, 1.0f) << "covered at once";
    world.StepFrames(2, kDt);
    // Menu stays beside Game. The scene that holds the overlay is not part of this count.
    EXPECT_EQ(world.scenes().sceneCount(), 2);
    EXPECT_EQ(Fade(), nullptr);
}

TEST_F(TransitionFixture, UsesTheOverlayTemplateContentProvides) {
    auto& custom = world.resources.Emplace<engine::CodeTemplate>(
        std::string(SceneTransition::kOverlayTemplateName),
        [](engine::World& w, engine::SceneObject* parent) {
            // The fade component sits on a child and not on the root that is returned, so the
            // transition has to search below the root to find it.
            auto& root = w.CreateUIObject("Custom Fade", parent);
            w.CreateUIObject("Image", &root).AddComponent<FadeOverlay>().color =
                engine::Color::White();
            return &root;
        });
    // The template registered under the agreed name is used as it is. It is put in place before
    // the transition first asks for one.
    EXPECT_EQ(&transition.OverlayTemplate(), &custom);
    engine::SceneObject* overlay = transition.Start("Game", LoadSceneMode::Single, 0.2f);
    EXPECT_EQ(overlay->name(), "Custom Fade");
    EXPECT_EQ(overlay->GetComponentInChildren<FadeOverlay>()->color, engine::Color::White());
}

TEST_F(TransitionFixture, TheBuiltInOverlayIsRegisteredOnce) {
    // The first call creates the built-in template and registers it under its name, so later calls
    // and a lookup by that name must give the same object.
    const engine::ObjectTemplate& first = transition.OverlayTemplate();
    EXPECT_EQ(&transition.OverlayTemplate(), &first);
    EXPECT_EQ(world.resources.Load<engine::ObjectTemplate>(SceneTransition::kOverlayTemplateName),
              &first);
}

}  // namespace
}  // namespace breakroom::platform::vscript
