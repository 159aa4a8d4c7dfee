/*
 * Fades a CanvasGroup's alpha to 0 over one second, checking the half-way value and the end.
 */
#include <gtest/gtest.h>

#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/CanvasGroup.h"

namespace breakroom::platform::tween {
namespace {

using namespace engine;

TEST(TweenCanvasGroup, FadesTheInterfacesCanvasGroup) {
    World world{WorldDesc{.consoleLog = false}};
    auto& group = world.CreateUIObject("Panel").AddComponent<ui::CanvasGroup>();
    bool done = false;
    Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    world.StepFrames(30, 1.0f / 60);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    // One frame more than needed, since sixty rounded steps of 1/60 may sum to just under a
    // second.
    world.StepFrames(31, 1.0f / 60);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace breakroom::platform::tween
