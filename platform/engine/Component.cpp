#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace breakroom::platform::engine {

Component::~Component() {
    // A routine that was running when its host went away must not reach back into it.
    if (_owner) {
        for (RoutineHandle h : _routines)
            world().routines().ForgetHost(h);
    }
}

Transform& Component::transform() const {
    return _owner->transform();
}
World& Component::world() const {
    return _owner->world();
}
const std::string& Component::name() const {
    return _owner->name();
}

bool Component::isActiveAndEnabled() const {
    return _live;
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (!_owner || !_awoken || !_owner->activeInHierarchy())
        return;
    if (enabled) {
        world().EnableComponent(*this);
    } else {
        world().DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_owner->activeInHierarchy()) {
        world().log.Warning("Routine not started: object '{}' is inactive", _owner->Path());
        return {};
    }
    return world().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (std::find(_routines.begin(), _routines.end(), handle) != _routines.end()) {
        world().routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (_routines.empty())
        return;
    std::vector<RoutineHandle> handles = _routines;
    for (RoutineHandle h : handles)
        world().routines().Stop(h);
}

}  // namespace breakroom::platform::engine
