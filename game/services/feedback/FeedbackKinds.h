#pragma once
// Registers the feedback scripting actions (ActionHaptic, ActionToggleHaptic) in a world's kind
// registry under their class names. The host calls it once per world at start-up, beside
// RegisterScriptingKinds.

#include "platform/vscript/KindRegistry.h"

namespace breakroom::game {

void RegisterFeedbackKinds(platform::vscript::KindRegistry& registry);

}  // namespace breakroom::game
