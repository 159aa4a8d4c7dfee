#pragma once
// The headless host: steps a world at a fixed frame time with no window, for tests, bots,
// benchmarks, soak runs and CI.

#include <cstdint>
#include <string>

#include "app/Commands.h"

namespace breakroom::app {

// The headless host's fixed frame time, seconds.
inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

struct HeadlessRun {
    int frames = 600;
    float frameTime = kHeadlessFrameTime;
    // A scene or minigame to play (see PlayTarget); empty: the menu, else the demo scene.
    std::string scene;
    // Printed first on the summary line, so a caller can tell its runs apart.
    std::string label = "headless";
};

// Runs the world for the given frames and prints a one-line summary. Returns the exit code (2
// for an unknown scene name).
int RunHeadless(const CommonOptions& common, const HeadlessRun& run);

}  // namespace breakroom::app
