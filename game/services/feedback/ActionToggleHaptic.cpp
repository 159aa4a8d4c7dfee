/*
 * Sets the haptics to the value the variable holds, rather than flipping them; the variable is
 * read first, so a failed read leaves the setting unchanged.
 */
#include "game/services/feedback/ActionToggleHaptic.h"

#include "platform/haptics/HapticsService.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {

bool ActionToggleHaptic::InstantExecute(platform::engine::SceneObject*,
                                        platform::vscript::ActionList& actions, int) {
    const bool on = toggleHaptic.GetBool(nullptr);
    actions.world().Service<platform::haptics::HapticsService>().SetEnabled(on);
    return true;
}

}  // namespace breakroom::game
