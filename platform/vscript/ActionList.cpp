/*
 * Drives a list by switching between a plain loop over instant steps and a coroutine that awaits
 * the longer ones. Run tries the loop first and starts Continue only when an action needs frames;
 * Continue goes back to RunInstant after each step. A negative index from RunInstant means the run
 * is over. Stopping only raises _cancelled, which both loops check, while End, reached from Run or
 * the coroutine's guard, clears the run state.
 */
#include "platform/vscript/ActionList.h"

#include <exception>

#include "platform/vscript/KindName.h"

namespace breakroom::platform::vscript {

namespace {

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

ActionList::~ActionList() {
    // The routine must not outlive the list it walks.
    if (_running && _host)
        _host->world().routines().Stop(_routine);
}

bool ActionList::Run(engine::Component& host, engine::SceneObject* target) {
    if (_running)
        return false;
    if (!host.gameObject().activeInHierarchy()) {
        host.world().log.Warning("Action list not run: object '{}' is inactive",
                                 host.gameObject().Path());
        return false;
    }
    // Set before the first action runs: Fail and world() read _host, and _running turns away a
    // nested Run made by an action.
    _running = true;
    _cancelled = false;
    _host = &host;
    _target = target;
    int index = RunInstant(0);
    if (index < 0) {
        End();
        return true;
    }
    engine::RoutineHandle handle = host.StartRoutine(Continue(this, index));
    if (!handle.IsSet()) {
        // Refused (an instant step deactivated the host): the routine's body never ran.
        End();
    } else if (_running) {
        _routine = handle;  // still waiting; a run that ended at once has already ended
    }
    return true;
}

void ActionList::Stop() {
    if (!_running || _cancelled)
        return;
    // The flag also keeps a second Stop from reaching the action again. During instant steps
    // _runningAction is null, so the flag alone ends the run.
    _cancelled = true;
    if (_runningAction)
        _runningAction->Stop();
}

int ActionList::RunInstant(int index) {
    const int count = static_cast<int>(actions.size());
    for (; index < count; ++index) {
        if (_cancelled)
            return -1;
        Action* action = actions[static_cast<std::size_t>(index)].get();
        if (!action)
            continue;
        _index = index;
        bool done = false;
        try {
            done = action->InstantExecute(_target.Get(), *this, index);
        } catch (...) {
            Fail(index, Describe(std::current_exception()).c_str());
            return -1;
        }
        // An action may stop its own list and still return false; its step must then not start.
        if (!done)
            return _cancelled ? -1 : index;
    }
    return -1;
}

engine::Routine ActionList::Continue(ActionList* self, int index) {
    // Ends the run however the routine ends: at its end, or destroyed with its host.
    struct Guard {
        ActionList* list;
        ~Guard() { list->End(); }
    } guard{self};
    while (index >= 0) {
        Action& action = *self->actions[static_cast<std::size_t>(index)];
        self->_index = index;
        ActionStep step;
        bool made = true;
        try {
            // The step starts suspended, so this catches only a failure to create it; exceptions
            // from a coroutine body surface through step.Error() after the await.
            step = action.Execute(self->_target.Get(), *self, index);
        } catch (...) {
            self->Fail(index, Describe(std::current_exception()).c_str());
            made = false;
        }
        if (!made)
            co_return;
        self->_runningAction = &action;
        StepResult result = co_await step;
        self->_runningAction = nullptr;
        // Checked before the result, because a step that throws before yielding has kind None and
        // would otherwise end the run unlogged.
        if (std::exception_ptr error = step.Error()) {
            self->Fail(index, Describe(error).c_str());
            co_return;
        }
        if (result.kind == StepResult::Kind::None || self->_cancelled)
            co_return;
        // From index 2, a jump of 2 gives 5, skipping 3 and 4; -1 gives 2, repeating the action;
        // -4 gives -1, which is refused.
        int next = index + 1 + (result.kind == StepResult::Kind::Jump ? result.jump : 0);
        if (next < 0) {
            self->_host->world().log.Error(
                "Action list on '{}' stopped at action {} ({}): jump of {} before the first "
                "action",
                self->_host->gameObject().Path(), index, KindNameOf(action), result.jump);
            co_return;
        }
        index = self->RunInstant(next);
    }
}

void ActionList::Fail(int index, const char* what) {
    const Action* action = actions[static_cast<std::size_t>(index)].get();
    _host->world().log.Error("Action list on '{}' stopped at action {} ({}): {}",
                             _host->gameObject().Path(), index,
                             action ? KindNameOf(*action) : std::string("empty"), what);
}

// Leaves _cancelled alone so IsCancelled can still report on the finished run.
void ActionList::End() {
    _running = false;
    _runningAction = nullptr;
    _index = -1;
    _target.Reset();
    _host = nullptr;
    _routine = {};
}

}  // namespace breakroom::platform::vscript
