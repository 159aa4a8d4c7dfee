/*
 * Drives MixingSink by calling Mix directly and reading the buffer it fills. The first test
 * follows one voice through start, end, restart and stop on a single thread; the second changes
 * voices on one thread while another keeps mixing.
 */
#include "platform/audio/MixingSink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/audio/AudioClip.h"

namespace breakroom::platform::audio {
namespace {

std::unique_ptr<AudioClip> Tone(int frames, std::int16_t level) {
    return AudioClip::Create("tone", 1, 48000,
                             std::vector<std::int16_t>(static_cast<std::size_t>(frames), level));
}

TEST(MixingSink, MixesVoicesAtTheirVolumeAndEndsOneShots) {
    auto sink = std::make_unique<MixingSink>(48000);
    auto clip = Tone(100, 16384);  // half scale
    // 16384 of 32768 is 0.5, and times the volume of 0.5 that gives the 0.25 expected below.
    sink->OnStart({.voice = 1, .clip = clip.get(), .params = {.volume = 0.5f}});
    // Two floats per frame, left then right, so frame n starts at out[2 * n].
    std::vector<float> out(2 * 200);
    sink->Mix(out.data(), 200);
    EXPECT_NEAR(out[0], 0.25f, 1e-3);
    EXPECT_NEAR(out[1], 0.25f, 1e-3) << "mono plays on both sides";
    EXPECT_EQ(out[2 * 150], 0.0f) << "silent after the clip's end";

    sink->OnChange(1, {.volume = 1, .loop = true}, 0);
    sink->Mix(out.data(), 200);  // the voice's position ran out; looping starts it over
    EXPECT_NEAR(out[2 * 50], 0.5f, 1e-3);
    sink->OnStop(1, 0);
    sink->Mix(out.data(), 10);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(MixingSink, TheMainThreadMayChangeVoicesWhileTheAudioThreadMixes) {
    auto sink = std::make_unique<MixingSink>();
    auto clip = Tone(4800, 1000);
    std::atomic<bool> run{true};
    std::thread mixer([&] {
        std::vector<float> out(2 * 256);
        while (run)
            sink->Mix(out.data(), 256);
    });
    // Stopping v - 3 after starting v leaves three voices running at a time; 498 to 500 are still
    // running when mixing ends.
    for (VoiceId v = 1; v <= 500; ++v) {
        sink->OnStart({.voice = v, .clip = clip.get(), .params = {}});
        sink->OnChange(v, {.volume = 0.3f}, 0);
        if (v > 3)
            sink->OnStop(v - 3, 0);
    }
    run = false;
    // The thread uses run, sink and clip by reference, so it must end before they go out of scope.
    mixer.join();
}

}  // namespace
}  // namespace breakroom::platform::audio
