#pragma once
// Small component and condition kinds for the demo scene, the first content (the menu's
// decoration, the two little minigames) and the content loader's tests: spin, count, follow,
// bob, tint, spawn, switch. Each declares its fields once with Describe.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/TypeBuilder.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Event.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/vscript/Condition.h"

namespace breakroom::app::demo {

namespace engine = platform::engine;
namespace vscript = platform::vscript;
using platform::content::EnumBuilder;
using platform::content::TypeBuilder;

// Turns its object about an axis.
class Spinner : public engine::Component {
public:
    float speed = 90;                        // degrees per second of scaled time
    engine::Vec3 axis = engine::Vec3::Up();  // in the object's own space

    void SetSpeed(float degreesPerSecond) { speed = degreesPerSecond; }
    void Stop() { speed = 0; }
    static void Describe(TypeBuilder<Spinner>& b);

protected:
    void Update() override;
};

// Counts down `seconds` of scaled time, then raises onFinished.
class Countdown : public engine::Component {
public:
    float seconds = 3;
    bool playOnStart = true;
    engine::WiredEvent<> onFinished;

    void Play();
    void Stop();
    bool IsRunning() const { return _running.IsSet(); }
    static void Describe(TypeBuilder<Countdown>& b);

protected:
    void Start() override;

private:
    engine::Routine Run();
    engine::RoutineHandle _running;
};

// Counts up to a target; announces each change and reaching the target.
class Counter : public engine::Component {
public:
    std::int32_t count = 0;
    std::int32_t target = 3;
    engine::WiredEvent<std::int32_t> onChanged;
    engine::WiredEvent<> onReachedTarget;

    void Add(std::int32_t amount);
    void ResetCount();
    static void Describe(TypeBuilder<Counter>& b);
};

// Keeps its object at an offset from a target object.
class Follower : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Vec3 offset{0, 1, 0};
    static void Describe(TypeBuilder<Follower>& b);

protected:
    void LateUpdate() override;
};

// Moves its object up and down along a curve, once every `period` seconds.
class Bobber : public engine::Component {
public:
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float height = 0.5f;
    float period = 2;
    static void Describe(TypeBuilder<Bobber>& b);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 _rest;
    float _clock = 0;
};

// Colours an interface graphic (a text, an image) along a gradient, once every `period`
// seconds.
class Tinter : public engine::Component {
public:
    engine::Gradient gradient;
    float period = 2;
    engine::Ref<platform::ui::Graphic> graphic;
    static void Describe(TypeBuilder<Tinter>& b);

protected:
    void Update() override;

private:
    float _clock = 0;
};

// Places copies of a template in a row under its object.
class Spawner : public engine::Component {
public:
    engine::Ref<engine::ObjectTemplate> prefab;
    std::int32_t count = 1;
    engine::Vec3 spacing{1, 0, 0};
    bool spawnOnStart = true;

    void Spawn();
    std::int32_t SpawnedCount() const { return _spawned; }
    static void Describe(TypeBuilder<Spawner>& b);

protected:
    void Start() override;

private:
    std::int32_t _spawned = 0;
};

// Shows one of its objects and hides the others.
class Switcher : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> objects;
    std::int32_t shown = 0;

    void Show(std::int32_t index);
    void Next() {
        Show(objects.empty() ? 0 : (shown + 1) % static_cast<std::int32_t>(objects.size()));
    }
    static void Describe(TypeBuilder<Switcher>& b);

protected:
    void Start() override { Show(shown); }
};

// A scripting condition: a counter has reached at least a value.
class ConditionCounterAtLeast : public vscript::Condition {
public:
    engine::Ref<Counter> counter;
    std::int32_t value = 1;
    bool Check(engine::SceneObject* target) override;
    static void Describe(TypeBuilder<ConditionCounterAtLeast>& b);
};

// Registers every kind above with the world's content registry (and the condition with the
// scripting registry).
void RegisterDemoKinds(engine::World& world);

}  // namespace breakroom::app::demo
