#pragma once
// Opening a web address in the player's browser (the privacy page, the game's store page).
// world.Service<UrlOpener>() keeps every address asked for (tools and tests read them) and
// hands each to its launcher. Headless hosts install none, so a bot pressing "rate" opens
// nothing; the window host installs the desktop's opener (`xdg-open`), the browser build the
// page's `window.open`.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"

namespace breakroom::platform::browser {

class UrlOpener final : public engine::WorldService {
public:
    explicit UrlOpener(engine::World& world) : _world(world) {}

    // Hands the address to the launcher; an address that is not http(s) is refused (logged),
    // so content can never make the desktop run something else.
    bool Open(std::string_view url);
    // The launcher (returns false when it failed; logged). Empty: record only.
    void SetLauncher(std::function<bool(const std::string&)> launcher) {
        _launcher = std::move(launcher);
    }
    const std::vector<std::string>& opened() const { return _opened; }

private:
    engine::World& _world;
    std::function<bool(const std::string&)> _launcher;
    std::vector<std::string> _opened;
};

// The desktop's launcher: runs `xdg-open URL` without a shell, not waiting for it.
bool OpenWithDesktop(const std::string& url);
// The browser build's launcher: the page's `window.open` in a new tab, which gets no way back
// to the game's page. False when the browser refused it (a pop-up blocker).
bool OpenInPage(const std::string& url);

}  // namespace breakroom::platform::browser
