#pragma once
// Actions: a component holding an action list, which it hosts while it runs. Execute runs the
// list for a target; a second Execute while it runs is ignored (the list runs one run at a
// time).

#include "platform/vscript/ActionList.h"
#include "platform/vscript/Runnable.h"

namespace breakroom::platform::vscript {

class Actions : public Runnable {
public:
    ActionList actionsList;

    void Execute(engine::SceneObject* target) override { actionsList.Run(*this, target); }
    void Stop() { actionsList.Stop(); }
    bool IsRunning() const { return actionsList.IsRunning(); }
};

}  // namespace breakroom::platform::vscript
