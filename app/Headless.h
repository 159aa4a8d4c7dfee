#pragma once
// The headless host: steps a world at a fixed frame time with no window, for tests, bots,
// benchmarks, soak runs and CI.

#include <cstdint>
#include <string>

#include "app/Commands.h"

namespace breakroom::app {

struct HeadlessRun {
    int frames = 600;
    float frameTime = 1.0f / 60.0f;
    // Printed first on the summary line, so a caller can tell its runs apart.
    std::string label = "headless";
};

// Runs the demo world for the given frames and prints a one-line summary. Returns the exit code.
int RunHeadless(const CommonOptions& common, const HeadlessRun& run);

}  // namespace breakroom::app
