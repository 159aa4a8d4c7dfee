#pragma once
// Component: behaviour attached to a scene object. The World calls its lifecycle in this order:
//
//   Awake       once, when the object is first active in the hierarchy (after a whole
//               template or scene has been built, so references inside it are set)
//   OnEnable    each time it becomes enabled and active in the hierarchy
//   Start       once, on the first frame after it was first enabled, before its first Update
//   FixedUpdate each fixed step, Update each frame, LateUpdate after every frame's updates
//   OnDisable   each time it stops being enabled and active (also just before destruction)
//   OnDestroy   once, when destroyed (only when Awake ran)
//
// Update, LateUpdate and FixedUpdate cost nothing for kinds that do not override them.
// Components are made with SceneObject::AddComponent and destroyed with World::Destroy.
// Include SceneObject.h (or World.h) to use one: it completes the templates below.

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace breakroom::platform::engine {

class SceneObject;
class Transform;
class World;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and not destroyed yet.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Runs the routine on this component: it stops when stopped, when this component is
    // destroyed or when its object is deactivated. Starting on an inactive component
    // refuses (logs a warning) and returns an empty handle, as engines do.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    std::size_t RoutineCount() const { return _routines.size(); }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _callbacks &= ~kUpdate; }
    virtual void LateUpdate() { _callbacks &= ~kLateUpdate; }
    virtual void FixedUpdate() { _callbacks &= ~kFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class SceneObject;
    friend class RoutineScheduler;

    enum : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    enum List { kUpdateList = 0, kLateList = 1, kFixedList = 2, kListCount = 3 };

    SceneObject* _owner = nullptr;
    std::vector<RoutineHandle> _routines;
    int _listIndex[kListCount] = {-1, -1, -1};
    // The per-frame callbacks this kind may override; a base callback clears its own bit
    // the first time it runs, and the World then drops the component from that list.
    unsigned _callbacks = kUpdate | kLateUpdate | kFixedUpdate;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran and OnDisable has not yet
    bool _inStartQueue = false;
    bool _destroyQueued = false;
    int _registryIndex = -1;
    int _startIndex = -1;  // place in the world's start queue while queued
};

}  // namespace breakroom::platform::engine
