/*
 * Runs one window command from an action list by passing it to the static functions of
 * WindowManager, finishing within the call.
 */
#include "game/ui/windows/ActionWindow.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/ui/windows/WindowManager.h"

namespace breakroom::game {

bool ActionWindow::InstantExecute(platform::engine::SceneObject*, platform::vscript::ActionList&,
                                  int) {
    // There is no default case, so a value such as 3 reaches the throw below. An unknown window
    // name still returns true.
    switch (action) {
        case Type::Open:
            WindowManager::Open(windowName);
            return true;
        case Type::Close:
            WindowManager::Close(windowName);
            return true;
        case Type::CloseAll:
            WindowManager::CloseAllWindows();
            return true;
    }
    throw std::out_of_range(
        fmt::format("ActionWindow: action {} is out of range (Open = 0, Close = 1, CloseAll = 2)",
                    static_cast<std::int32_t>(action)));
}

}  // namespace breakroom::game
