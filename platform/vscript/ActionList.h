#pragma once
// ActionList: actions run in order for a target, on the main thread, hosted by a component.
//
// Run goes through the instant steps at once (a list of instant actions has ended when Run
// returns, without allocating); at the first action with a step across frames it goes on in a
// routine on the host, so the run stops when the host is destroyed or its object deactivated.
// Stop marks the run cancelled and calls Stop() on the running action; the run ends when that
// action's step ends, without running the actions after it. A failing action (ScriptError or
// any other exception) is logged with the host, the index and the kind, and the run stops
// there. A jump before the first action is refused the same way; a jump past the last ends
// the run.
//
// One run at a time: actions keep their run state (stop flags) on themselves. A list is
// neither copied nor moved (a running routine points at it); it lives in its component.

#include <memory>
#include <vector>

#include "platform/engine/World.h"
#include "platform/vscript/Action.h"

namespace breakroom::platform::vscript {

class ActionList {
public:
    ActionList() = default;
    ~ActionList();
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    // The actions, in order. Empty slots (a kind content could not make) are skipped.
    std::vector<std::unique_ptr<Action>> actions;

    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        actions.push_back(std::move(owned));
        return ref;
    }

    // Runs the list for the target (may be null), hosted by `host`. Returns false when it is
    // already running, or (logged) when the host's object is inactive.
    bool Run(engine::Component& host, engine::SceneObject* target);
    void Stop();

    bool IsRunning() const { return _running; }
    // True once the current (or last) run was stopped.
    bool IsCancelled() const { return _cancelled; }
    // The index of the action being run, -1 when not running.
    int CurrentIndex() const { return _running ? _index : -1; }
    // The target of the current run (null when none or destroyed).
    engine::SceneObject* target() const { return _target.Get(); }
    // The host of the current run, null when not running.
    engine::Component* host() const { return _host; }
    // The host's world; for actions, which only run while their list runs.
    engine::World& world() const { return _host->world(); }

private:
    // Runs instant steps from `index`; returns the index of the first action whose step runs
    // across frames, or -1 when the run is over (end, stop or failure).
    int RunInstant(int index);
    static engine::Routine Continue(ActionList* self, int index);
    void Fail(int index, const char* what);
    void End();

    engine::Component* _host = nullptr;
    engine::Ref<engine::SceneObject> _target;
    engine::RoutineHandle _routine;
    Action* _runningAction = nullptr;
    int _index = -1;
    bool _running = false;
    bool _cancelled = false;
};

}  // namespace breakroom::platform::vscript
