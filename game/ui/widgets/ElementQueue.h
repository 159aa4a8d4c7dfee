#pragma once
// ElementQueue<T>: the idle elements of a window that shows short-lived interface elements
// (bars, bubbles, markers), first in, first out. An element is a copy of the window's element
// template made under the window and kept inactive while idle. Elements destroyed meanwhile
// (their scene went) are skipped, and an element already waiting is never queued twice, so an
// element that reports its end more than once still comes back only once.

#include <cstddef>
#include <deque>

#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace breakroom::game {

template <typename T>
class ElementQueue {
public:
    // A copy of `element` under `parent`, inactive, at the back of the queue. nullptr (logged
    // with `owner` as the place) when there is no template, it fails to build, or its root has
    // no T.
    T* Create(platform::engine::World& world, const platform::engine::ObjectTemplate* element,
              platform::engine::SceneObject& parent, const char* what) {
        if (!element) {
            world.log.Error("{} '{}': no {} template is set", what, parent.Path(), what);
            return nullptr;
        }
        platform::engine::InstantiateParams at;
        at.parent = &parent;
        platform::engine::SceneObject* copy = world.Instantiate(*element, at);
        if (!copy)
            return nullptr;
        T* item = copy->GetComponent<T>();
        if (!item) {
            world.log.Error("{} '{}': the template '{}' has no element component at its root", what,
                            parent.Path(), element->name());
            world.Destroy(*copy);
            return nullptr;
        }
        // Made at run time: tools that write content back leave the copies out.
        copy->SetGenerated(true);
        copy->SetActive(false);
        _idle.emplace_back(item);
        return item;
    }

    // The front idle element, taken out of the queue; nullptr when none is left.
    T* Take() {
        while (!_idle.empty()) {
            // The element stays alive when its reference goes: only a destroyed one reads null.
            T* item = _idle.front().Get();
            _idle.pop_front();
            if (item)
                return item;
        }
        return nullptr;
    }

    // Puts `item` at the back. False, changing nothing, when it is waiting already.
    bool Return(T& item) {
        if (Contains(item))
            return false;
        _idle.emplace_back(&item);
        return true;
    }

    bool Contains(const T& item) const {
        for (const auto& ref : _idle) {
            if (ref.Get() == &item)
                return true;
        }
        return false;
    }

    // Idle elements, counting those destroyed since (they are skipped when taken).
    std::size_t size() const { return _idle.size(); }
    bool empty() const { return _idle.empty(); }
    void Clear() { _idle.clear(); }

private:
    std::deque<platform::engine::Ref<T>> _idle;
};

}  // namespace breakroom::game
