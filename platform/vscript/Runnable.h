#pragma once
// Runnable: a component that runs scripted content for a target when asked: an Actions list
// or a Conditions branch. Triggers hold references to runnables.

#include "platform/engine/SceneObject.h"

namespace breakroom::platform::vscript {

class Runnable : public engine::Component {
public:
    // Runs for the target (the invoker; may be null).
    virtual void Execute(engine::SceneObject* target) = 0;
};

}  // namespace breakroom::platform::vscript
