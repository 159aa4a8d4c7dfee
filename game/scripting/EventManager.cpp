/*
 * Implements two separate channels keyed by identifier. RaiseEvent calls the registered listeners
 * at once, while AddNotification stores a record until TryGetPendingNotification takes it out;
 * neither channel feeds the other. Each listener is kept together with its token, which is what
 * lets it be removed by callback later.
 */
#include "game/scripting/EventManager.h"

namespace breakroom::game {

void WiredEventStr::AddListener(Listener listener) {
    // The lambda holds its own copy of the listener, so the original can be moved into the list
    // below.
    platform::engine::ListenerToken token = Add([listener](const BaseEvent& e) {
        if (listener.IsAlive())
            listener(e);
    });
    _listeners.emplace_back(std::move(listener), token);
}

bool WiredEventStr::RemoveListener(const Listener& listener) {
    for (auto it = _listeners.rbegin(); it != _listeners.rend(); ++it) {
        if (it->first == listener) {
            Remove(it->second);
            // A reverse iterator's base points one element further on, so it is advanced first.
            // With listeners A, B, A, removing A erases index 2 and keeps index 0.
            _listeners.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void EventManager::RegisterForEvent(std::string_view identifier, Callback callback) {
    // The map's transparent comparison searches by string_view directly, so a key string is built
    // only for a new identifier.
    auto it = eventDictionary.find(identifier);
    if (it == eventDictionary.end())
        it = eventDictionary.try_emplace(std::string(identifier)).first;
    it->second.AddListener(std::move(callback));
}

void EventManager::UnRegisterForEvent(std::string_view identifier, const Callback& callback) {
    // Being static, this can be called without a manager at hand, and a missing one makes it a
    // no-op.
    EventManager* manager = Instance();
    if (!manager)
        return;
    auto it = manager->eventDictionary.find(identifier);
    if (it != manager->eventDictionary.end())
        it->second.RemoveListener(callback);
}

void EventManager::RaiseEvent(const BaseEvent& raisedEvent) {
    auto it = eventDictionary.find(raisedEvent.identifier);
    if (it != eventDictionary.end())
        it->second.Invoke(raisedEvent);
}

void EventManager::AddNotification(std::unique_ptr<BaseEvent> baseEvent) {
    if (!baseEvent)
        return;
    auto it = notificationDictionary.find(baseEvent->identifier);
    if (it == notificationDictionary.end())
        it = notificationDictionary.try_emplace(baseEvent->identifier).first;
    // The move comes last because the lookup and insertion above still read the record's
    // identifier.
    it->second.push_back(std::move(baseEvent));
}

bool EventManager::TryGetPendingNotification(std::string_view type,
                                             std::unique_ptr<BaseEvent>& baseEvent) {
    auto it = notificationDictionary.find(type);
    // A drained queue stays in the map, so finding the identifier is not enough and emptiness is
    // checked too.
    if (it == notificationDictionary.end() || it->second.empty()) {
        baseEvent.reset();
        return false;
    }
    baseEvent = std::move(it->second.front());
    it->second.pop_front();
    return true;
}

}  // namespace breakroom::game
