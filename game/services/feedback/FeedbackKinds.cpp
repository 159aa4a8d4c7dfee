/*
 * Ties each haptics action class to the string key under which a world's kind registry will know
 * it.
 */
#include "game/services/feedback/FeedbackKinds.h"

#include "game/services/feedback/ActionHaptic.h"
#include "game/services/feedback/ActionToggleHaptic.h"

namespace breakroom::game {

void RegisterFeedbackKinds(platform::vscript::KindRegistry& registry) {
    registry.Register<ActionHaptic>("ActionHaptic");
    registry.Register<ActionToggleHaptic>("ActionToggleHaptic");
}

}  // namespace breakroom::game
