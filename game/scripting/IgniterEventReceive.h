#pragma once
// A trigger that fires when `eventName` is dispatched on the named-event bus: it stores the
// invoker in `storeInvoker` (when set; resolved against the invoker) and runs its action
// lists for the invoker. It subscribes on its first frame, so a dispatch before then is not
// received, and unsubscribes when destroyed, unless the bus is shutting down with the
// application.

#include <string>

#include "platform/vscript/Trigger.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class IgniterEventReceive : public platform::vscript::Trigger {
public:
    std::string eventName = "my-event";
    platform::vscript::VariableReference storeInvoker;

    void OnReceiveEvent(platform::engine::SceneObject* invoker);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string _subscribedName;  // the name as subscribed, should `eventName` change later
    bool _subscribed = false;
};

}  // namespace breakroom::game
