/*
 * Runs the haptic script actions in a small world and reads the outcome from the haptics service's
 * record of what was played. The fixture keeps one action list, which a test fills and then runs
 * as a whole. An action keeps its last time between runs, so stepping the world between two runs
 * is what carries it past its gap. The registry test at the end needs no fixture, only a world.
 */
#include <gtest/gtest.h>

#include "game/services/feedback/ActionHaptic.h"
#include "game/services/feedback/ActionToggleHaptic.h"
#include "game/services/feedback/FeedbackKinds.h"
#include "platform/haptics/HapticsService.h"
#include "platform/vscript/Actions.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::World;
using platform::engine::WorldDesc;
using platform::haptics::HapticFeedback;
using platform::haptics::HapticsService;
using platform::vscript::Actions;
using platform::vscript::GlobalVariables;
using platform::vscript::VariableReference;

constexpr float kFrame = 0.1f;

// The two references are taken from the world, so it has to stay the first member: members are
// initialised in the order they are declared.
struct HapticActionsTest : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    HapticsService& haptics = world.Service<HapticsService>();
    Actions& actions = world.CreateObject("Script").AddComponent<Actions>();

    // Appends to the shared list, so a further call adds one more action to later runs and
    // replaces nothing.
    ActionHaptic& Haptic(ActionHaptic::Type type, float gap) {
        auto& a = actions.actionsList.Add<ActionHaptic>();
        a.vibration = type;
        a.minTimeBetweenVibrations = gap;
        return a;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void Run() {
        actions.Execute(nullptr);
        ASSERT_FALSE(actions.IsRunning()) << "instant actions end at once";
    }
};

TEST_F(HapticActionsTest, AMinimumGapOfRealTimeBetweenVibrations) {
    world.StepFrames(10, kFrame);  // 1 s since start-up
    ActionHaptic& action = Haptic(ActionHaptic::Type::Heavy, 0.5f);
    Run();
    world.StepFrames(2, kFrame);  // 0.2 s later
    Run();
    EXPECT_EQ(haptics.TotalPlayed(), 1u);
    // Had the refused run at 1.2 s moved lastTime, only 0.3 s would have passed by 1.5 s and this
    // run would be refused as well.
    world.StepFrames(3, kFrame);  // 0.5 s after the first: the gap has passed
    Run();
    EXPECT_EQ(haptics.TotalPlayed(), 2u);
    EXPECT_EQ(haptics.Recorded().back().kind, HapticFeedback::Heavy);
    EXPECT_NEAR(action.lastTime, 1.5f, 1e-4f);
}

TEST_F(HapticActionsTest, TheFirstRunWaitsOutAGapLongerThanTheTimeSinceStartUp) {
    world.StepFrames(3, kFrame);
    Haptic(ActionHaptic::Type::Light, 1);
    Run();
    EXPECT_EQ(haptics.TotalPlayed(), 0u) << "its last time starts at 0";
    // Brings the clock from 0.3 s to about 1 s, which meets the gap of 1 s counted from 0.
    world.StepFrames(7, kFrame);
    Run();
    EXPECT_EQ(haptics.TotalPlayed(), 1u);
}

TEST_F(HapticActionsTest, SwitchedOffPlaysNothingButStillCountsTheTime) {
    world.StepFrames(10, kFrame);
    haptics.SetEnabled(false);
    ActionHaptic& action = Haptic(ActionHaptic::Type::Success, 0.5f);
    Run();
    EXPECT_EQ(haptics.TotalPlayed(), 0u);
    EXPECT_NEAR(action.lastTime, 1.0f, 1e-4f);

    haptics.SetEnabled(true);
    world.StepFrames(2, kFrame);
    Run();
    EXPECT_EQ(haptics.TotalPlayed(), 0u) << "the switched-off vibration still set the gap";
}

TEST_F(HapticActionsTest, EachTypePlaysTheFeedbackOfItsName) {
    for (int i = 0; i <= 8; ++i) {
        const auto type = static_cast<ActionHaptic::Type>(i);
        EXPECT_EQ(static_cast<int>(ActionHaptic::ToFeedback(type)), i);
        // With no gap, the single run below plays all nine in list order, so index 8 of the record
        // is the last type.
        Haptic(type, 0);
    }
    Run();
    ASSERT_EQ(haptics.Recorded().size(), 9u);
    EXPECT_EQ(haptics.Recorded()[8].kind, HapticFeedback::Selection);
}

TEST_F(HapticActionsTest, ToggleSetsTheSwitchFromABoolVariable) {
    auto& globals = GlobalVariables::Of(world);
    auto& toggle = actions.actionsList.Add<ActionToggleHaptic>();
    toggle.toggleHaptic = VariableReference::Global("HapticsOn");
    globals.Set("HapticsOn", false);
    Run();
    EXPECT_FALSE(haptics.enabled());
    globals.Set("HapticsOn", true);
    Run();
    EXPECT_TRUE(haptics.enabled());

    LogCapture log(world.log);
    globals.Set("HapticsOn", 3.0f);
    actions.Execute(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a bool is needed"));
    EXPECT_TRUE(haptics.enabled()) << "unchanged";
}

TEST(FeedbackKinds, AreRegisteredByClassName) {
    World world{WorldDesc{.consoleLog = false}};
    auto& registry = platform::vscript::KindRegistry::Of(world);
    RegisterFeedbackKinds(registry);
    for (const char* name : {"ActionHaptic", "ActionToggleHaptic"}) {
        const auto* kind = registry.Find(name);
        ASSERT_NE(kind, nullptr) << name;
        ASSERT_NE(kind->makeAction, nullptr) << name;
    }
}

}  // namespace
}  // namespace breakroom::game
