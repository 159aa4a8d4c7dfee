#include "platform/browser/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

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

}  // namespace breakroom::platform::browser
