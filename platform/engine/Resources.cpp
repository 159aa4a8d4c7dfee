/*
 * Takes resources out of the list that owns them and finishes queued load requests, resolving each
 * by name at that moment.
 */
#include "platform/engine/Resources.h"

#include <algorithm>

namespace breakroom::platform::engine {

bool Resources::Remove(const Resource& resource) {
    auto it = std::find_if(_items.begin(), _items.end(),
                           [&](const auto& r) { return r.get() == &resource; });
    if (it == _items.end())
        return false;
    _items.erase(it);
    return true;
}

void Resources::Clear() {
    _items.clear();
}

void Resources::CompletePending() {
    if (_requests.empty())
        return;
    // Completion handlers may ask for more loads; those wait for the next frame.
    std::vector<std::shared_ptr<ResourceRequest>> due;
    due.swap(_requests);
    for (auto& req : due) {
        // The lookup runs now, so a resource added after the request is still found; asset and
        // flag are set before handlers see them.
        req->_asset = Ref<Resource>(req->_find(req->_name));
        req->_done = true;
        req->completed.Invoke(*req);
    }
}

}  // namespace breakroom::platform::engine
