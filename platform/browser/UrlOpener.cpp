#include "platform/browser/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The address reaches the page as one string argument, never as script text; the new tab
// gets no way back to the game's page. (A page script function is declared outside every
// namespace.)
// clang-format off
EM_JS(int, breakroom_open_in_page, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
// clang-format on
#endif

namespace breakroom::platform::browser {

bool UrlOpener::Open(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
        _world.log.Error("cannot open '{}': only http and https addresses are opened", url);
        return false;
    }
    _opened.emplace_back(url);
    if (_launcher && !_launcher(_opened.back())) {
        _world.log.Error("cannot open '{}' in the browser", url);
        return false;
    }
    return true;
}

#if defined(__EMSCRIPTEN__)
bool OpenInPage(const std::string& url) {
    return breakroom_open_in_page(url.c_str()) != 0;
}

bool OpenWithDesktop(const std::string&) {
    return false;  // no desktop behind a page
}
#else
bool OpenInPage(const std::string&) {
    return false;  // only a browser build has a page
}

bool OpenWithDesktop(const std::string& url) {
    // The address is one argument of its own, never read by a shell.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reaped on a thread of its own, so no frame waits for the browser to start.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

#endif

}  // namespace breakroom::platform::browser
