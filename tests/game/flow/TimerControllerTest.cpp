/*
 * Covers the text form of a duration and the countdown that uses it. The fixture records what the
 * timer raises while frames are stepped by hand: whole seconds left, their ratio, the formatted
 * text and the end.
 */
#include "game/flow/TimerController.h"

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

using namespace platform::engine;

TEST(FormatDuration, Patterns) {
    // The doubled backslash is C++ escaping; the pattern itself holds one, which makes the next
    // character literal. 4000 seconds are 66 minutes 40, and less the full hour mm shows 06.
    struct Case {
        double seconds;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {30, "mm\\:ss", "00:30"},   {65, "mm\\:ss", "01:05"},
        {90, "mm\\:ss", "01:30"},   {3725, "h\\:mm\\:ss", "1:02:05"},
        {4000, "mm\\:ss", "06:40"},  // hours are not shown by mm
        {1.25, "s\\.ff", "1.25"},   {0.0004, "ss\\.fff", "00.000"},
        {-0.5, "mm\\:ss", "00:00"}, {5, "'T-'ss", "T-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDuration(c.seconds, c.pattern), c.expected) << c.pattern;
}

struct Timer : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    // Must stay below world, since members are initialised in order and this one is created in it.
    TimerController& timer = world.CreateObject("Timer").AddComponent<TimerController>();
    std::vector<float> seconds, ratios;
    std::vector<std::string> texts;
    int ended = 0;

    void SetUp() override {
        timer.OnTimeUpdated.Add([this](float s) { seconds.push_back(s); });
        timer.OnTimeRatioUpdated.Add([this](float r) { ratios.push_back(r); });
        timer.OnTimeUpdatedFormatted.Add([this](std::string t) { texts.push_back(std::move(t)); });
        timer.OnTimerEnded.Add([this] { ++ended; });
    }
};

TEST_F(Timer, CountsDownEverySecondThenEnds) {
    timer.time = 3;
    timer.StartTimer();
    // 300 frames are five seconds, two more than the timer needs, so an end raised twice would be
    // counted.
    world.StepFrames(60 * 5, 1.0f / 60);
    EXPECT_EQ(seconds, (std::vector<float>{3, 2, 1, 0}));
    ASSERT_EQ(ratios.size(), 4u);
    EXPECT_NEAR(ratios[1], 0.667f, 1e-3);
    EXPECT_EQ(texts, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
    EXPECT_EQ(ended, 1);
}

TEST_F(Timer, PausesWithTimeAndRestartsFromTheTop) {
    timer.time = 90;
    timer.suffix = " left";
    timer.StartTimer();
    EXPECT_EQ(texts.front(), "01:30 left");
    world.time.SetTimeScale(0);
    world.StepFrames(600, 1.0f / 60);
    EXPECT_EQ(seconds.size(), 1u) << "no second passes at time scale 0";
    world.time.SetTimeScale(1);
    // One frame more than a second, so that rounding in the summed frame times cannot hide the
    // step from 90 to 89.
    world.StepFrames(61, 1.0f / 60);
    timer.StopTimer();
    EXPECT_EQ(timer.remainingTime(), 89);
    seconds.clear();
    timer.StartTimer();
    EXPECT_EQ(seconds, std::vector<float>{90}) << "the three updates are raised at once";
    timer.time = 0;
    ratios.clear();
    timer.StartTimer();
    EXPECT_EQ(ended, 1) << "a time of 0 ends at once";
    EXPECT_EQ(ratios, std::vector<float>{1.0f}) << "done, not 0 / 0";
}

}  // namespace
}  // namespace breakroom::game
