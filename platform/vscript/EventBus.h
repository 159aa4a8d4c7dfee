#pragma once
// EventBus: the named-event bus that carries events between scene content and code. A name is
// matched after trimming it, replacing each blank with "-" and lower-casing it, so "My Event"
// and "my-event" are one event. Dispatch is synchronous: every subscriber of the name runs, in
// subscription order, with the invoking scene object, before Dispatch returns.
//
// Changing subscriptions during a dispatch is safe: a subscriber removed during a dispatch is
// not called after its removal, one added is first called by the next dispatch. Subscribers
// whose owner (an engine object) was destroyed are skipped and dropped. A subscriber that fails
// (throws) is logged and the others still run. Dispatching allocates nothing.
//
// Components subscribe when they start and unsubscribe when destroyed, unless the bus is
// shutting down with the application (IsShuttingDown), when there is no point in it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/World.h"
#include "platform/vscript/Callback.h"

namespace breakroom::platform::vscript {

class EventBus : public engine::WorldService {
public:
    using Subscriber = Callback<engine::SceneObject*>;

    explicit EventBus(engine::World& world) : _world(world) {}
    static EventBus& Of(engine::World& world) { return world.Service<EventBus>(); }

    // Trimmed, blanks replaced with "-", lower-cased: "  Level Done " -> "level-done".
    static std::string NormalizeName(std::string_view name);

    // Adds the subscriber to the name. The same callback subscribed twice runs twice.
    void Subscribe(std::string_view name, Subscriber subscriber);
    // Removes the latest subscription of exactly this callback (same owner, same function).
    // Returns false when it had none.
    bool Unsubscribe(std::string_view name, const Subscriber& subscriber);
    // Calls every subscriber of the name now, with the invoker (may be null). A name nobody
    // subscribed to does nothing.
    void Dispatch(std::string_view name, engine::SceneObject* invoker);

    std::size_t SubscriberCount(std::string_view name) const;
    // True while the application exits: subscribers need not unsubscribe any more.
    bool IsShuttingDown() const { return _world.application.isQuitting; }

private:
    struct Entry {
        Subscriber subscriber;
        bool removed = false;
    };
    struct Channel {
        std::vector<Entry> entries;
        int depth = 0;  // dispatches of this name in progress
        bool dirty = false;
    };

    // The channel of the name, or nullptr. Normalises into a reused buffer, so a lookup
    // allocates nothing once the buffer has grown.
    Channel* FindChannel(std::string_view name) const;
    static void Compact(Channel& channel);

    engine::World& _world;
    // Channels live behind pointers so that new names added during a dispatch never move the
    // channel being dispatched.
    std::unordered_map<std::string, std::unique_ptr<Channel>> _channels;
    mutable std::string _lookup;
};

}  // namespace breakroom::platform::vscript
