#pragma once
// World owns everything of one running game: the clock, scenes, objects and components,
// resources, random numbers, the log, routines and the services of other modules (physics,
// tweens, scripting, UI, input, audio). Hosts drive it with Step(); tests make a fresh one each.
//
// Frame order of Step(dt):
//   1. queued scene loads from between frames; asynchronous resource loads complete
//   2. input                         (services' OnInput)
//   3. fixed steps, as many as the scaled time owes: components' FixedUpdate, then services'
//      OnFixedStep (physics and contacts)
//   4. Start of components enabled since the last frame
//   5. Update
//   6. routines: frame waits, timed waits, predicates
//   7. services' OnAfterRoutines (tweens)
//   8. LateUpdate
//   9. services' OnDraw (the window host draws here)
//  10. end-of-frame routines
//  11. deferred destroys, then scene loads requested during the frame

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/ClassState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace breakroom::platform::engine {

// A module's per-world state with hooks into the frame. Made on first use by World::Service<T>().
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    virtual void OnAfterRoutines() {}
    virtual void OnDraw() {}
    // Called for each scene object just before it is destroyed.
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

struct WorldDesc {
    std::uint64_t seed = 0x5eed;
    // Whether the log also writes warnings and errors to stderr.
    bool consoleLog = true;
};

struct InstantiateParams {
    SceneObject* parent = nullptr;
    // World placement of the new root; when unset, the template's own placement (local to
    // the parent).
    const Vec3* position = nullptr;
    const Quat* rotation = nullptr;
};

class World {
public:
    explicit World(WorldDesc desc = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world running on this thread (the most recently made one that still lives).
    // The game's found singletons and class-wide lookups use it.
    static World* Current();

    Time time;
    Application application;
    Log log;
    Random random;
    Resources resources;
    SceneManager& scenes() { return *_scenes; }
    RoutineScheduler& routines() { return _routines; }

    // Advances one frame of `unscaledDeltaTime` seconds (cut to the maximum frame time).
    void Step(float unscaledDeltaTime);
    void StepFrames(int frames, float unscaledDeltaTime) {
        for (int i = 0; i < frames; ++i)
            Step(unscaledDeltaTime);
    }
    // True while Step runs.
    bool InFrame() const { return _inFrame; }
    // True while a template or scene is being built (its objects have not awoken yet).
    bool InBuild() const { return _buildDepth > 0; }

    // A new empty object, a root of the active scene or a child of `parent`.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // The same with a RectTransform, for interface objects.
    SceneObject& CreateUIObject(std::string name, SceneObject* parent = nullptr);
    // Builds a fresh copy of the template; Awake and OnEnable of the new components run after
    // the whole hierarchy exists. Returns nullptr (logged) when the template fails to build.
    SceneObject* Instantiate(const ObjectTemplate& tmpl, InstantiateParams params = {});

    // Marks for destruction at the end of the frame (of the next frame, between frames).
    // Until then the target still reads as alive.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destroys at once. Not to be called from inside the object's own callbacks.
    void DestroyImmediate(SceneObject& object);

    // The first live component of kind T on an object active in a loaded scene, in creation
    // order; with includeInactive also on inactive objects and disabled components.
    template <typename T>
    T* FindFirstObjectByType(bool includeInactive = false) const {
        for (Component* c : _allComponents) {
            if (!c)
                continue;
            if (auto* t = dynamic_cast<T*>(c)) {
                if (IsFindable(*c, includeInactive))
                    return t;
            }
        }
        return nullptr;
    }
    // The same into a list the caller reuses (cleared first), so a frame need not allocate.
    template <typename T>
    void FindObjectsByType(bool includeInactive, std::vector<T*>& out) const {
        out.clear();
        for (Component* c : _allComponents) {
            if (!c)
                continue;
            if (auto* t = dynamic_cast<T*>(c); t && IsFindable(*c, includeInactive))
                out.push_back(t);
        }
    }
    template <typename T>
    std::vector<T*> FindObjectsByType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : _allComponents) {
            if (!c)
                continue;
            if (auto* t = dynamic_cast<T*>(c); t && IsFindable(*c, includeInactive))
                out.push_back(t);
        }
        return out;
    }
    // First root-or-descendant object with the name, active ones only unless includeInactive.
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;

    // The service of kind T, made on first use with T(World&).
    template <typename T>
    T& Service() {
        for (auto& s : _services) {
            if (s.type == typeid(T))
                return static_cast<T&>(*s.service);
        }
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        _services.push_back({typeid(T), std::move(owned)});
        return ref;
    }
    // Makes the service of kind T from args (replacing one already made), for services that
    // need more than the world to be made, such as the settings on a chosen folder.
    template <typename T, typename... Args>
    T& EmplaceService(Args&&... args) {
        auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *owned;
        for (auto& s : _services) {
            if (s.type == typeid(T)) {
                s.service = std::move(owned);
                return ref;
            }
        }
        _services.push_back({typeid(T), std::move(owned)});
        return ref;
    }
    template <typename T>
    T* FindService() const {
        for (auto& s : _services) {
            if (s.type == typeid(T))
                return static_cast<T*>(s.service.get());
        }
        return nullptr;
    }

    std::size_t ObjectCount() const { return _objectCount; }
    std::size_t ComponentCount() const { return _componentCount; }

    // Marks the application as quitting (the flag scripting's shutting-down test reads) and
    // destroys every object in order: the persistent scene's last.
    void Shutdown();

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;

    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<WorldService> service;
    };

    SceneObject& NewObject(std::string name, SceneObject* parent, bool rect);
    bool IsFindable(const Component& c, bool includeInactive) const;

    // Lifecycle plumbing used by SceneObject and Component.
    void OnComponentAttached(Component& c);
    void ActivateComponent(Component& c);  // Awake if due, then OnEnable when enabled
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToList(Component& c, int list);
    void RemoveFromList(Component& c, int list);
    template <void (Component::*Callback)()>
    void RunList(int list);
    void CompactList(int list);
    void RunStarts();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void DestroyQueued();
    // Objects built inside a build wait for its end to run Awake and OnEnable.
    void BeginBuild() { ++_buildDepth; }
    // Returns true when the outermost build ended (the caller then activates its roots).
    bool EndBuild() { return --_buildDepth == 0; }
    void ActivateTree(SceneObject& root);
    void Forget(SceneObject& object);

    std::unique_ptr<SceneManager> _scenes;
    RoutineScheduler _routines;
    std::vector<ServiceEntry> _services;

    std::vector<std::unique_ptr<SceneObject>> _objects;  // null slots until compacted
    std::size_t _objectCount = 0;
    bool _objectsDirty = false;
    std::vector<Component*> _allComponents;  // creation order; null slots until compacted
    std::size_t _componentCount = 0;
    bool _componentsDirty = false;

    std::vector<Component*> _lists[Component::kListCount];
    bool _listDirty[Component::kListCount] = {false, false, false};
    int _listRunning = -1;
    std::vector<Component*> _startQueue;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    int _buildDepth = 0;
    bool _inFrame = false;
    bool _shuttingDown = false;
    double _scaledClock = 0;
    double _unscaledClock = 0;
    World* _previous = nullptr;
};

}  // namespace breakroom::platform::engine
