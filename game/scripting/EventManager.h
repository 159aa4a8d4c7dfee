#pragma once
// EventManager: the game's own hub for code-to-code notifications, apart from the scripting
// layer's named-event bus. Listeners register a callback under an identifier (compared
// exactly); raising a record with that identifier calls them at once, in registration order.
// A raised event nobody listens to is lost. Beside it, a pull channel keeps a first-in
// first-out queue of records per identifier for a consumer to take one by one.
//
// Identifiers in use: "OnAllUIClosed", "OnTutorialEnded", "OnLocalizationChangedEvent".
//
//   EventManager::Instance()->RegisterForEvent(
//       "OnAllUIClosed", EventManager::Callback::Bind<&WindowPopup::OnAllUIClosed>(*this));

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "game/scripting/BaseEvent.h"
#include "platform/engine/Event.h"
#include "platform/vscript/Callback.h"

namespace breakroom::game {

// An editor-wired event whose listeners take one BaseEvent. Listeners added as callbacks can
// be removed by the same callback (same method on the same object); a callback whose owner
// (an engine object) was destroyed is skipped.
class WiredEventStr : public platform::engine::WiredEvent<const BaseEvent&> {
public:
    using Listener = platform::vscript::Callback<const BaseEvent&>;

    void AddListener(Listener listener);
    // Removes the latest registration of the callback; false when it has none.
    bool RemoveListener(const Listener& listener);

private:
    std::vector<std::pair<Listener, platform::engine::ListenerToken>> _listeners;
};

// An editor-wired event with one int argument.
using WiredEventInt = platform::engine::WiredEvent<std::int32_t>;

class EventManager : public LazySingleton<EventManager> {
public:
    using Callback = WiredEventStr::Listener;

    std::map<std::string, WiredEventStr, std::less<>> eventDictionary;
    std::map<std::string, std::deque<std::unique_ptr<BaseEvent>>, std::less<>>
        notificationDictionary;

    // Adds the callback to the identifier's listeners (twice registered, twice called).
    void RegisterForEvent(std::string_view identifier, Callback callback);
    // Removes the callback from the identifier's listeners when a manager is present and the
    // identifier has an event; otherwise does nothing.
    static void UnRegisterForEvent(std::string_view identifier, const Callback& callback);

    // Calls the identifier's listeners now with the record; nothing when it has none.
    void RaiseEvent(const BaseEvent& raisedEvent);
    void RaiseEvent(std::string id) { RaiseEvent(BaseEvent(std::move(id))); }
    void RaiseEvent(std::string id, bool argument, const std::string& argumentName) {
        RaiseEvent(BoolEvent(std::move(id), argument, argumentName));
    }
    void RaiseEvent(std::string id, std::int32_t argument, const std::string& argumentName) {
        RaiseEvent(IntEvent(std::move(id), argument, argumentName));
    }
    void RaiseEvent(std::string id, float argument, const std::string& argumentName) {
        RaiseEvent(FloatEvent(std::move(id), argument, argumentName));
    }
    void RaiseEvent(std::string id, std::string argument, const std::string& argumentName) {
        RaiseEvent(StringEvent(std::move(id), std::move(argument), argumentName));
    }
    void RaiseEvent(std::string id, const char* argument, const std::string& argumentName) {
        RaiseEvent(StringEvent(std::move(id), argument, argumentName));
    }
    void RaiseEvent(std::string id, platform::engine::Object* argument,
                    const std::string& argumentName) {
        RaiseEvent(ObjectEvent(std::move(id), argument, argumentName));
    }

    // Appends the record to its identifier's queue; no listener is called.
    void AddNotification(std::unique_ptr<BaseEvent> baseEvent);
    // Queues a plain record with the identifier.
    void AddNotification(std::string id) {
        AddNotification(std::make_unique<BaseEvent>(std::move(id)));
    }
    void AddNotification(std::string id, bool argument, const std::string& argumentName) {
        AddNotification(std::make_unique<BoolEvent>(std::move(id), argument, argumentName));
    }
    void AddNotification(std::string id, std::int32_t argument, const std::string& argumentName) {
        AddNotification(std::make_unique<IntEvent>(std::move(id), argument, argumentName));
    }
    void AddNotification(std::string id, float argument, const std::string& argumentName) {
        AddNotification(std::make_unique<FloatEvent>(std::move(id), argument, argumentName));
    }
    void AddNotification(std::string id, std::string argument, const std::string& argumentName) {
        AddNotification(
            std::make_unique<StringEvent>(std::move(id), std::move(argument), argumentName));
    }
    void AddNotification(std::string id, const char* argument, const std::string& argumentName) {
        AddNotification(std::make_unique<StringEvent>(std::move(id), argument, argumentName));
    }
    void AddNotification(std::string id, platform::engine::Object* argument,
                         const std::string& argumentName) {
        AddNotification(std::make_unique<ObjectEvent>(std::move(id), argument, argumentName));
    }

    // Takes the oldest queued record of the identifier into `baseEvent` and returns true;
    // with none queued, empties `baseEvent` and returns false.
    bool TryGetPendingNotification(std::string_view type, std::unique_ptr<BaseEvent>& baseEvent);
};

}  // namespace breakroom::game
