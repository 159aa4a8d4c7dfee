/*
 * Every callback goes through Note, which writes "id.Callback" and then runs the hook if one is
 * set.
 */
#pragma once
// Test helpers: a component that records each lifecycle call into a shared journal.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace breakroom::platform::engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    // The journal is kept by pointer and must outlive the component, whose destruction can still
    // write to it.
    Recorder(Journal& journal, std::string id) : _journal(&journal), _id(std::move(id)) {}

    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onEnable, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", {}); }
    void FixedUpdate() override { Note("FixedUpdate", {}); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    // The entry is written before the hook runs, so whatever the hook causes appears after it.
    // LateUpdate and FixedUpdate pass an empty function and can only be recorded.
    void Note(const char* what, const std::function<void(Recorder&)>& hook) {
        _journal->push_back(_id + "." + what);
        if (hook)
            hook(*this);
    }
    Journal* _journal;
    std::string _id;
};

// A component that overrides no per-frame callback.
class Plain : public Component {};

}  // namespace breakroom::platform::engine::testing
