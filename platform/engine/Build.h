#pragma once
// What kind of build this is, for the few places that differ in a browser.

namespace breakroom::platform::engine {

#if defined(__EMSCRIPTEN__)
// The browser build: a page's file system, no processes, one thread unless built with threads.
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// No threads: work that has a thread of its own elsewhere (the save writer, the analytics
// worker) runs on the main loop instead.
inline constexpr bool kSingleThreaded = true;
#else
inline constexpr bool kSingleThreaded = false;
#endif

}  // namespace breakroom::platform::engine
