/*
 * Keeps one list of subscribers per normalised name and calls it synchronously. Subscribers may
 * change the list or dispatch again while it is being walked, so removal only marks an entry, and
 * Compact erases the marked ones once no dispatch of that name is running. Channels themselves are
 * never erased, so a channel pointer stays good throughout a dispatch.
 */
#include "platform/vscript/EventBus.h"

#include <algorithm>
#include <exception>

namespace breakroom::platform::vscript {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Trims every kind of blank at the ends, but inside turns only spaces into "-", one for one: " My
// Event" becomes "my--event". Only A to Z are lower-cased, whatever the locale.
void NormalizeInto(std::string_view name, std::string& out) {
    while (!name.empty() && IsBlank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back()))
        name.remove_suffix(1);
    out.assign(name);
    for (char& c : out) {
        if (c == ' ') {
            c = '-';
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

}  // namespace

std::string EventBus::NormalizeName(std::string_view name) {
    std::string out;
    NormalizeInto(name, out);
    return out;
}

EventBus::Channel* EventBus::FindChannel(std::string_view name) const {
    NormalizeInto(name, _lookup);
    auto it = _channels.find(_lookup);
    return it == _channels.end() ? nullptr : it->second.get();
}

// Needs depth 0: erasing shifts the entries that a running Dispatch reaches by index.
void EventBus::Compact(Channel& channel) {
    std::erase_if(channel.entries, [](const Entry& e) { return e.removed; });
    channel.dirty = false;
}

void EventBus::Subscribe(std::string_view name, Subscriber subscriber) {
    if (!subscriber.IsSet())
        return;
    Channel* channel = FindChannel(name);
    if (!channel) {
        auto owned = std::make_unique<Channel>();
        channel = owned.get();
        // FindChannel has just left the normalised name in _lookup, which serves as the key.
        _channels.emplace(_lookup, std::move(owned));
    }
    channel->entries.push_back({std::move(subscriber), false});
}

bool EventBus::Unsubscribe(std::string_view name, const Subscriber& subscriber) {
    Channel* channel = FindChannel(name);
    if (!channel)
        return false;
    // Searches from the back: with A, B, A subscribed, removing A marks the third entry.
    for (auto it = channel->entries.rbegin(); it != channel->entries.rend(); ++it) {
        if (!it->removed && it->subscriber == subscriber) {
            it->removed = true;
            channel->dirty = true;
            if (channel->depth == 0)
                Compact(*channel);
            return true;
        }
    }
    return false;
}

void EventBus::Dispatch(std::string_view name, engine::SceneObject* invoker) {
    Channel* channel = FindChannel(name);
    if (!channel)
        return;
    struct Depth {
        Channel& c;
        explicit Depth(Channel& ch) : c(ch) { ++c.depth; }
        ~Depth() {
            // When a subscriber dispatches the same name again, depth goes 2, 1, 0 and only the
            // outermost dispatch compacts.
            if (--c.depth == 0 && c.dirty)
                Compact(c);
        }
    } depth{*channel};
    // Subscribers added from here on sit past `count` and wait for the next dispatch.
    const std::size_t count = channel->entries.size();
    // Walks by index because a subscriber may subscribe to this name and make the vector
    // reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = channel->entries[i];
        if (entry.removed)
            continue;
        if (!entry.subscriber.IsAlive()) {
            entry.removed = true;
            channel->dirty = true;
            continue;
        }
        try {
            // The call reads what it needs before it runs, so a subscription added inside it
            // (which may move the entries) is harmless.
            entry.subscriber(invoker);
        } catch (const std::exception& e) {
            // Normalises the name again, since the subscriber may have used the bus and
            // overwritten _lookup.
            _world.log.Error("Named event '{}': a subscriber failed: {}", NormalizeName(name),
                             e.what());
        } catch (...) {
            _world.log.Error("Named event '{}': a subscriber failed", NormalizeName(name));
        }
    }
}

// Entries that are marked or whose owner is gone can still sit in the list, so its size would
// count too many.
std::size_t EventBus::SubscriberCount(std::string_view name) const {
    const Channel* channel = FindChannel(name);
    if (!channel)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(channel->entries.begin(), channel->entries.end(),
                      [](const Entry& e) { return !e.removed && e.subscriber.IsAlive(); }));
}

}  // namespace breakroom::platform::vscript
