#pragma once
// Playing in a window: the window host drives the game world with measured time, draws it,
// plays its sound and feeds the mouse and fingers to the input layer. Escape or closing the
// window quits cleanly.

#include <string>
#include <vector>

#include "app/Commands.h"

namespace breakroom::app {

// Returns the exit code; sets `noDisplay` (and returns 0) when no window could be opened,
// so the caller can fall back to the headless host.
// `maxFrames` > 0 closes the window after that many frames (for checks and demos). `scene` is
// a scene or minigame name (see PlayTarget; empty: the menu); an unknown one returns 2.
// `botSkill` 0..1 adds a DodgeballBot of that skill to the scene; negative: none. The window
// opens at `width` x `height` pixels.
int RunWindow(const CommonOptions& common, const std::string& scene, int maxFrames, bool& noDisplay,
              float botSkill = -1, int width = 540, int height = 960);

// Renders `scene` offscreen after `frames` frames at 1/60 s into a PNG; `window` (a window's
// class name, e.g. WindowShop; none when empty) is opened after them, with the menu's own
// popups counted as seen so that none covers it, and 40 frames more; then each of `events` is
// dispatched on the named-event bus, with 40 frames more after each.
int RunScreenshot(const CommonOptions& common, const std::string& scene, int frames,
                  const std::string& out, int width, int height,
                  const std::vector<std::string>& events = {}, const std::string& window = {});

}  // namespace breakroom::app
