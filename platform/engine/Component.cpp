#include "platform/engine/Component.h"

#include "platform/engine/World.h"

namespace breakroom::platform::engine {

namespace {
// A kind with a float of its own, as the frame-step benchmark's: it fits one cache line.
struct SmallKind : Component {
    float value;
};
static_assert(sizeof(SmallKind) <= 64, "a component with a float of its own outgrew 64 bytes");
}  // namespace

Component::~Component() {
    // A routine that was running when its host went away must not reach back into it.
    if (_owner && _routineCount > 0)
        world().routines().ForgetHost(*this);
}

const std::string& Component::name() const {
    return _owner->name();
}

void Component::Unlist(std::uint8_t bit, List list) {
    _callbacks = static_cast<std::uint8_t>(_callbacks & ~bit);
    if (_world)
        _world->RemoveFromList(*this, list);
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
    if (world().routines().Hosts(handle, *this))
        world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_routineCount > 0)
        world().routines().StopHosted(*this);
}

}  // namespace breakroom::platform::engine
