/*
 * Implements small components that the engine drives through Start, Update and LateUpdate, and a
 * scripting condition that reads a Counter. Each Describe ties text names to fields and
 * operations, and RegisterDemoKinds enters every type in the world's registries under a name of
 * its own. Countdown and Counter report through events, while the moving and colouring kinds
 * recompute their result each frame from the world's delta time or a target's position.
 */
#include "app/demo/DemoKinds.h"

#include <cmath>

#include "platform/vscript/ContentKinds.h"

namespace breakroom::app::demo {

using engine::Vec3;

// The strings are the names under which content reaches these members, so changing one breaks data
// that uses it, while a C++ member can be renamed freely.
void Spinner::Describe(TypeBuilder<Spinner>& b) {
    b.Field("speed", &Spinner::speed)
        .Field("axis", &Spinner::axis)
        .Operation("SetSpeed", &Spinner::SetSpeed)
        .Operation("Stop", &Spinner::Stop);
}

void Spinner::Update() {
    // The step is multiplied on the right, so the axis turns with the object. At speed 90 and a
    // frame of 1/60 s, it turns 1.5 degrees.
    transform().SetLocalRotation(transform().localRotation() *
                                 engine::Quat::AngleAxis(speed * world().time.deltaTime(), axis));
}

void Countdown::Describe(TypeBuilder<Countdown>& b) {
    b.Field("seconds", &Countdown::seconds)
        .Field("playOnStart", &Countdown::playOnStart)
        .Field("onFinished", &Countdown::onFinished)
        .Operation("Play", &Countdown::Play)
        .Operation("Stop", &Countdown::Stop);
}

void Countdown::Start() {
    if (playOnStart)
        Play();
}

void Countdown::Play() {
    // Stopping first makes a second Play restart the full wait instead of leaving two routines
    // that would both raise onFinished.
    Stop();
    _running = StartRoutine(Run());
}

void Countdown::Stop() {
    if (_running.IsSet())
        StopRoutine(_running);
    _running = {};
}

engine::Routine Countdown::Run() {
    co_await engine::WaitSeconds{seconds};
    // Cleared before the event, so a listener sees IsRunning as false and may call Play at once:
    // Play then does not stop this routine, and its new handle is not wiped afterwards.
    _running = {};
    onFinished.Invoke();
}

void Counter::Describe(TypeBuilder<Counter>& b) {
    b.Field("count", &Counter::count)
        .Field("target", &Counter::target)
        .Field("onChanged", &Counter::onChanged)
        .Field("onReachedTarget", &Counter::onReachedTarget)
        .Operation("Add", &Counter::Add)
        .Operation("ResetCount", &Counter::ResetCount);
}

void Counter::Add(std::int32_t amount) {
    // Remembered so that onReachedTarget fires only on crossing the target. With target 3, going
    // from 2 to 3 raises it and going from 3 to 4 does not; falling below 3 and rising again
    // raises it anew.
    const bool before = count >= target;
    count += amount;
    onChanged.Invoke(count);
    // The count is read again after onChanged, so a listener that resets it there keeps
    // onReachedTarget from firing.
    if (!before && count >= target)
        onReachedTarget.Invoke();
}

void Counter::ResetCount() {
    count = 0;
    onChanged.Invoke(count);
}

void Follower::Describe(TypeBuilder<Follower>& b) {
    b.Field("target", &Follower::target).Field("offset", &Follower::offset);
}

void Follower::LateUpdate() {
    // The offset is added in world axes and does not turn with the target. Without a target the
    // object stays where it is.
    if (engine::SceneObject* t = target.Get())
        transform().SetPosition(t->transform().position() + offset);
}

void Bobber::Describe(TypeBuilder<Bobber>& b) {
    b.Field("curve", &Bobber::curve)
        .Field("height", &Bobber::height)
        .Field("period", &Bobber::period);
}

void Bobber::Start() {
    // Update sets the position from this resting point each frame, so moves made by other code
    // after Start are overwritten while period is positive.
    _rest = transform().localPosition();
}

void Bobber::Update() {
    if (period <= 0)
        return;
    // The remainder carries over, so no time is lost at the wrap: with period 2, a clock of 1.99
    // plus 0.03 becomes 0.02.
    _clock = std::fmod(_clock + world().time.deltaTime(), period);
    // With period 2 and a clock of 1.5, t is 0.75 and the curve is read at (1 - 0.75) * 2 = 0.5,
    // on the way down.
    float t = _clock / period;
    // There and back: the curve rises over the first half and falls over the second.
    float along = t < 0.5f ? t * 2 : (1 - t) * 2;
    transform().SetLocalPosition(_rest + Vec3{0, curve.Evaluate(along) * height, 0});
}

void Tinter::Describe(TypeBuilder<Tinter>& b) {
    b.Field("gradient", &Tinter::gradient)
        .Field("period", &Tinter::period)
        .Field("graphic", &Tinter::graphic);
}

void Tinter::Update() {
    platform::ui::Graphic* g = graphic.Get();
    // The clock also stands still here, so the colours resume where they stopped once a graphic is
    // set. The period test keeps zero out of the division.
    if (!g || period <= 0)
        return;
    _clock = std::fmod(_clock + world().time.deltaTime(), period);
    // The gradient runs one way and then starts over, so its two ends need the same colour for a
    // seamless loop.
    g->color = gradient.Evaluate(_clock / period);
}

void Spawner::Describe(TypeBuilder<Spawner>& b) {
    b.Field("prefab", &Spawner::prefab)
        .Field("count", &Spawner::count)
        .Field("spacing", &Spawner::spacing)
        .Field("spawnOnStart", &Spawner::spawnOnStart)
        .Operation("Spawn", &Spawner::Spawn);
}

void Spawner::Start() {
    if (spawnOnStart)
        Spawn();
}

void Spawner::Spawn() {
    engine::ObjectTemplate* t = prefab.Get();
    if (!t) {
        world().log.Warning("Spawner on '{}' has no template to spawn", gameObject().Path());
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        engine::SceneObject* made = world().Instantiate(*t, {.parent = &gameObject()});
        if (!made)
            return;
        // Placed by the running total, not by i, so a later Spawn extends the row: with count 3
        // and spacing 1 along x, the first call fills 0, 1, 2 and the second 3, 4, 5. A failed
        // copy ends the call before using up a place.
        made->transform().SetLocalPosition(spacing * static_cast<float>(_spawned));
        ++_spawned;
    }
}

void Switcher::Describe(TypeBuilder<Switcher>& b) {
    b.Field("objects", &Switcher::objects)
        .Field("shown", &Switcher::shown)
        .Operation("Show", &Switcher::Show)
        .Operation("Next", &Switcher::Next);
}

// An index outside the list hides every object but is still stored, so Next counts on from it:
// after Show(-1), Next shows object 0. Empty references are skipped.
void Switcher::Show(std::int32_t index) {
    shown = index;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (engine::SceneObject* o = objects[i].Get())
            o->SetActive(static_cast<std::int32_t>(i) == index);
    }
}

// The object passed in is ignored; only the wired counter matters, and a missing one makes the
// condition false.
bool ConditionCounterAtLeast::Check(engine::SceneObject*) {
    const Counter* c = counter.Get();
    return c && c->count >= value;
}

void ConditionCounterAtLeast::Describe(TypeBuilder<ConditionCounterAtLeast>& b) {
    b.Field("counter", &ConditionCounterAtLeast::counter)
        .Field("value", &ConditionCounterAtLeast::value);
}

// Must run before loading content that names these kinds. The condition goes through the scripting
// call because it is not a component.
void RegisterDemoKinds(engine::World& world) {
    platform::content::TypeRegistry& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<Spinner>("Spinner");
    kinds.RegisterComponent<Countdown>("Countdown");
    kinds.RegisterComponent<Counter>("Counter");
    kinds.RegisterComponent<Follower>("Follower");
    kinds.RegisterComponent<Bobber>("Bobber");
    kinds.RegisterComponent<Tinter>("Tinter");
    kinds.RegisterComponent<Spawner>("Spawner");
    kinds.RegisterComponent<Switcher>("Switcher");
    vscript::RegisterScriptKind<ConditionCounterAtLeast>(world, "ConditionCounterAtLeast");
}

}  // namespace breakroom::app::demo
