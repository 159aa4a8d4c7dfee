/*
 * Plays haptic feedback through the service and checks what it records, announces and counts. Each
 * accepted play reaches the played event, the list of records and the totals, while a disabled
 * service refuses the call and leaves all of them unchanged. The list of records is bounded, but
 * the totals are not, and the names of the kinds convert to text and back.
 */
#include "platform/haptics/HapticsService.h"

#include <gtest/gtest.h>

#include <vector>

namespace breakroom::platform::haptics {
namespace {

using engine::World;
using engine::WorldDesc;

TEST(HapticsService, PlaysEveryKindWhileOnAndNothingWhileOff) {
    World world{WorldDesc{.consoleLog = false}};
    auto& haptics = world.Service<HapticsService>();
    std::vector<HapticFeedback> heard;
    haptics.played.Add([&](HapticFeedback k) { heard.push_back(k); });
    EXPECT_TRUE(haptics.enabled()) << "on at start";

    // The named calls play the kind of the same name.
    using Call = bool (HapticsService::*)();
    const std::pair<Call, HapticFeedback> calls[] = {
        {&HapticsService::Warning, HapticFeedback::Warning},
        {&HapticsService::Failure, HapticFeedback::Failure},
        {&HapticsService::Success, HapticFeedback::Success},
        {&HapticsService::Light, HapticFeedback::Light},
        {&HapticsService::Medium, HapticFeedback::Medium},
        {&HapticsService::Heavy, HapticFeedback::Heavy},
        {&HapticsService::Default, HapticFeedback::Default},
        {&HapticsService::Vibrate, HapticFeedback::Vibrate},
        {&HapticsService::Selection, HapticFeedback::Selection},
    };
    for (const auto& [call, kind] : calls) {
        // Moving on a frame before each call gives each record a different frame number, so a
        // stale one would be noticed.
        world.Step(0.1f);
        EXPECT_TRUE((haptics.*call)()) << ToString(kind);
        ASSERT_FALSE(haptics.Recorded().empty());
        EXPECT_EQ(haptics.Recorded().back().kind, kind);
        EXPECT_EQ(haptics.Recorded().back().frame, world.time.frameCount());
    }
    EXPECT_EQ(heard.size(), 9u);

    haptics.SetEnabled(false);
    for (HapticFeedback k : kAllHapticFeedbacks)
        EXPECT_FALSE(haptics.Play(k)) << ToString(k);
    // Refused plays are not counted: the total stays at the nine calls from the table.
    EXPECT_EQ(haptics.TotalPlayed(), 9u);
    EXPECT_EQ(heard.size(), 9u);

    haptics.SetEnabled(true);
    haptics.Light();
    // One Light came from the table and one from just now, so switching off and on does not reset
    // the counts.
    EXPECT_EQ(haptics.Count(HapticFeedback::Light), 2);
}

TEST(HapticsService, KeepsTheNewestRecords) {
    World world{WorldDesc{.consoleLog = false}};
    // With room for two records, the third play pushes out the oldest, Light. Heavy is then at the
    // front, while the total still counts all three.
    HapticsService haptics(world, 2);
    haptics.Light();
    haptics.Heavy();
    haptics.Success();
    ASSERT_EQ(haptics.Recorded().size(), 2u);
    EXPECT_EQ(haptics.Recorded().front().kind, HapticFeedback::Heavy);
    EXPECT_EQ(haptics.TotalPlayed(), 3u);
}

TEST(HapticFeedback, NamesRoundTrip) {
    for (HapticFeedback k : kAllHapticFeedbacks)
        EXPECT_EQ(HapticFeedbackFromString(ToString(k)), k);
    EXPECT_EQ(ToString(HapticFeedback::Selection), "Selection");
    // Names match by exact case, and an unknown one yields an empty result instead of some default
    // kind.
    EXPECT_FALSE(HapticFeedbackFromString("light"));
}

}  // namespace
}  // namespace breakroom::platform::haptics
