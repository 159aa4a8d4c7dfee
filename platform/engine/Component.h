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

#include <cstddef>
#include <cstdint>
#include <new>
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
    // The world is kept beside the owner when the component is attached, so that the
    // per-frame callbacks reach it without going through the object.
    Transform& transform() const;  // inline in SceneObject.h
    World& world() const { return *_world; }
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
    std::size_t RoutineCount() const { return _routineCount; }

    // Components come from per-size free lists (see ComponentMemory.cpp): those of one kind
    // made one after another sit next to each other, as the frame step walks them.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A kind that does not override one of these leaves that list the first time it runs.
    virtual void Update() { Unlist(kUpdate, kUpdateList); }
    virtual void LateUpdate() { Unlist(kLateUpdate, kLateList); }
    virtual void FixedUpdate() { Unlist(kFixedUpdate, kFixedList); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class SceneObject;
    friend class RoutineScheduler;

    enum : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    enum List { kUpdateList = 0, kLateList = 1, kFixedList = 2, kListCount = 3 };

    // Clears the callback's bit and leaves its list (the base callbacks).
    void Unlist(std::uint8_t bit, List list);

    // Kept small, so that components of one kind lie close together for the frame step: with
    // the object's part (the vtable pointer and the life block) this is 57 bytes on a 64-bit
    // build, so a kind adding a few bytes of its own fits one 64-byte cache line.
    World* _world = nullptr;
    SceneObject* _owner = nullptr;
    int _listIndex[kListCount] = {-1, -1, -1};
    std::uint32_t _routineCount = 0;  // routines running on it (the scheduler knows which)
    int _registryIndex = -1;
    int _startIndex = -1;  // place in the world's start queue while queued, else -1
    // The per-frame callbacks this kind may override; a base callback clears its own bit
    // the first time it runs and takes the component off that list.
    std::uint8_t _callbacks : 3 = kUpdate | kLateUpdate | kFixedUpdate;
    bool _enabled : 1 = true;
    bool _awoken : 1 = false;
    bool _started : 1 = false;
    bool _live : 1 = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyQueued : 1 = false;
};

}  // namespace breakroom::platform::engine
