#pragma once
// Event<Args...> is a multicast callback list: listeners run in the order they were added and
// are removed by the token that adding returned. WiredEvent<Args...> adds the listeners that
// content sets (a target object and an operation), which are skipped once the target is gone.
//
// Changing the list while it is being invoked is safe: a listener removed during an invocation
// is not called after its removal, a listener added during an invocation is first called by the
// next invocation. Invoking allocates nothing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace breakroom::platform::engine {

using ListenerToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerToken Add(Listener fn) {
        ListenerToken t = _nextToken++;
        // A removed listener's entry is used again, so that a component that listens while
        // enabled allocates nothing when it is enabled again.
        if (!_spare.empty()) {
            std::unique_ptr<Entry> e = std::move(_spare.back());
            _spare.pop_back();
            *e = Entry{t, std::move(fn), false};
            _entries.push_back(std::move(e));
        } else {
            _entries.push_back(std::make_unique<Entry>(Entry{t, std::move(fn), false}));
            // Room among the spares for every entry made, so that removing a listener (a
            // component disabled in the middle of play) never allocates.
            const std::size_t made = _entries.size() + _spare.size();
            if (_spare.capacity() < made)
                _spare.reserve(std::max(made, 2 * _spare.capacity()));
        }
        return t;
    }

    // Returns false when no listener has the token (already removed, or never added).
    bool Remove(ListenerToken token) {
        for (auto& e : _entries) {
            if (e->token == token && !e->removed) {
                e->removed = true;
                _dirty = true;
                if (_depth == 0)
                    Compact();
                return true;
            }
        }
        return false;
    }

    void RemoveAll() {
        for (auto& e : _entries)
            e->removed = true;
        _dirty = true;
        if (_depth == 0)
            Compact();
    }

    void Invoke(Args... args) {
        // Entries live behind unique_ptr, so growth during a call never moves the running one.
        const std::size_t n = _entries.size();
        ++_depth;
        struct Guard {
            Event* e;
            ~Guard() {
                if (--e->_depth == 0 && e->_dirty)
                    e->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = *_entries[i];
            if (!e.removed)
                e.fn(args...);
        }
    }

    std::size_t Count() const {
        std::size_t c = 0;
        for (auto& e : _entries)
            c += e->removed ? 0 : 1;
        return c;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        ListenerToken token;
        Listener fn;
        bool removed;
    };
    void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i]->removed) {
                _entries[i]->fn = nullptr;  // what it captured goes now
                _spare.push_back(std::move(_entries[i]));
            } else {
                _entries[kept++] = std::move(_entries[i]);
            }
        }
        _entries.resize(kept);
        _dirty = false;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spare;  // removed entries, kept for reuse
    ListenerToken _nextToken = 1;
    int _depth = 0;
    bool _dirty = false;
};

// A call set by content: a target object, the name of one of its operations, and the bound
// invoker. Kept so that tools can write the wiring back out.
template <typename... Args>
struct PersistentCall {
    Ref<Object> target;
    std::string targetPath;  // object path in the content file, for writing back
    std::string operation;
    std::string argument;  // the fixed argument as content wrote it, empty when none
    std::function<void(Object&, Args...)> invoke;
};

template <typename... Args>
class WiredEvent : public Event<Args...> {
public:
    void AddPersistent(PersistentCall<Args...> call) { _persistent.push_back(std::move(call)); }
    const std::vector<PersistentCall<Args...>>& Persistent() const { return _persistent; }
    void ClearPersistent() { _persistent.clear(); }

    // Persistent calls first, in content order, then listeners added by code.
    void Invoke(Args... args) {
        for (std::size_t i = 0; i < _persistent.size(); ++i) {
            auto& call = _persistent[i];
            if (Object* target = call.target.Get(); target && call.invoke)
                call.invoke(*target, args...);
        }
        Event<Args...>::Invoke(args...);
    }

private:
    std::vector<PersistentCall<Args...>> _persistent;
};

}  // namespace breakroom::platform::engine
