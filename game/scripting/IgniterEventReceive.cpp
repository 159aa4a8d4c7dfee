/*
 * Ties the trigger's place on the event bus to its own life and turns each event received into one
 * run of the action lists.
 */
#include "game/scripting/IgniterEventReceive.h"

#include "platform/vscript/EventBus.h"

namespace breakroom::game {

using platform::vscript::EventBus;

void IgniterEventReceive::Start() {
    _subscribedName = eventName;
    EventBus::Of(world()).Subscribe(
        _subscribedName, EventBus::Subscriber::Bind<&IgniterEventReceive::OnReceiveEvent>(*this));
    _subscribed = true;
}

void IgniterEventReceive::OnDestroy() {
    // Start may not have run yet, and then there is no subscription to take back.
    if (!_subscribed)
        return;
    _subscribed = false;
    // FindService: a world tearing down must not make a bus just to leave it.
    EventBus* bus = world().FindService<EventBus>();
    if (!bus || bus->IsShuttingDown())
        return;
    bus->Unsubscribe(_subscribedName,
                     EventBus::Subscriber::Bind<&IgniterEventReceive::OnReceiveEvent>(*this));
}

void IgniterEventReceive::OnReceiveEvent(platform::engine::SceneObject* invoker) {
    // Stored before Execute, so the actions it runs can already read the invoker.
    if (storeInvoker.IsSet())
        storeInvoker.Set(invoker, platform::vscript::Value(invoker));
    Execute(invoker);
}

}  // namespace breakroom::game
