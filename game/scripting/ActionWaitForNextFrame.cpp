#include "game/scripting/ActionWaitForNextFrame.h"

#include "platform/engine/Routine.h"

namespace breakroom::game {

platform::vscript::ActionStep ActionWaitForNextFrame::Execute(platform::engine::SceneObject*,
                                                              platform::vscript::ActionList&, int) {
    co_await platform::engine::WaitEndOfFrame{};
    // The last value handed back is this wait, so the list goes on.
    co_await platform::engine::WaitEndOfFrame{};
}

}  // namespace breakroom::game
