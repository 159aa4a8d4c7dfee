/*
 * The defaults do nothing: the step yields 0, since yielding nothing would end the list.
 */
#include "platform/vscript/Action.h"

namespace breakroom::platform::vscript {

bool Action::InstantExecute(engine::SceneObject*, ActionList&, int) {
    return false;
}

ActionStep Action::Execute(engine::SceneObject*, ActionList&, int) {
    co_yield 0;
}

}  // namespace breakroom::platform::vscript
