/*
 * Runs one game world: it makes scene objects, takes their components through waking, enabling,
 * starting, updating and destruction, and advances everything by one frame in Step. Objects,
 * components and callback lists store their own slot indexes, so removal empties a slot in place
 * and a later compaction closes the gaps and rewrites the indexes. A newly enabled component waits
 * in the start queue, and RunStarts moves it to the callback lists. Destroy only queues its
 * target; DestroyQueued, near the end of Step, does the work and compacts the registries.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace breakroom::platform::engine {

namespace {
// One value per thread, so worlds on different threads do not see each other.
thread_local World* t_current = nullptr;
}

World* World::Current() {
    return t_current;
}

// _previous is read from t_current before the body replaces it, which makes live worlds a stack:
// after making A and then B, Current gives B, and destroying B brings A back.
World::World(WorldDesc desc) : random(desc.seed), _previous(t_current) {
    ClassStateRegistry::ResetAll();
    log.SetConsole(desc.consoleLog);
    _scenes = std::make_unique<SceneManager>(*this);
    _routines.onException = [](void* ctx, const char* what) {
        static_cast<World*>(ctx)->log.Error("A routine ended with an exception: {}", what);
    };
    _routines.onExceptionCtx = this;
    t_current = this;
}

World::~World() {
    // Shutdown has to come before the services are cleared, because DestroyNow reports each object
    // to them. Clearing them here in the body also ends them while the world's other members still
    // exist.
    Shutdown();
    _services.clear();
    if (t_current == this)
        t_current = _previous;
}

void World::Shutdown() {
    // Makes a second call do nothing, such as the destructor's after an explicit Shutdown, or one
    // from an OnDestroy callback.
    if (_shuttingDown)
        return;
    _shuttingDown = true;
    application.isQuitting = true;
    // Scenes in load order, then the objects that survive loads.
    for (Scene* s : _scenes->LoadedScenes()) {
        // Iterates over a copy, since DestroyNow erases each root from the scene's own list.
        std::vector<SceneObject*> roots = s->_roots;
        for (SceneObject* r : roots)
            DestroyNow(*r);
    }
    std::vector<SceneObject*> roots = _scenes->dontDestroyOnLoadScene()._roots;
    for (SceneObject* r : roots)
        DestroyNow(*r);
    _objects.clear();
}

// ---- objects ----

SceneObject& World::NewObject(std::string name, SceneObject* parent, bool rect) {
    // A child takes its parent's scene, whichever scene is active; only a root goes to the active
    // one.
    Scene* scene = parent ? parent->_scene : _scenes->GetActiveScene();
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, scene, std::move(name), rect));
    SceneObject& o = *owned;
    o._registryIndex = static_cast<int>(_objects.size());
    _objects.push_back(std::move(owned));
    ++_objectCount;
    if (parent) {
        o._parent = parent;
        parent->_children.push_back(&o);
        // Under an inactive parent the child starts inactive too, so components attached to it do
        // not wake yet.
        o._activeInHierarchy = parent->_activeInHierarchy;
    } else {
        scene->_roots.push_back(&o);
    }
    return o;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, false);
}

SceneObject& World::CreateUIObject(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, true);
}

SceneObject* World::Instantiate(const ObjectTemplate& tmpl, InstantiateParams params) {
    // New objects are appended, so with 10 slots in use the mark is 10 and whatever the build
    // makes has index 10 or higher.
    std::size_t mark = _objects.size();
    BeginBuild();
    SceneObject* root = tmpl.Build(*this, params.parent);
    if (root) {
        // Placement is set before ActivateTree runs, so Awake and OnEnable already see the final
        // position and rotation.
        if (params.position)
            root->transform().SetPosition(*params.position);
        if (params.rotation)
            root->transform().SetRotation(*params.rotation);
    } else {
        log.Error("Template '{}' could not be instantiated", tmpl.name());
        // Take back whatever the failed build made, newest first: each new object whose parent
        // is not itself new (a root, or a child of an object that existed before).
        for (std::size_t i = _objects.size(); i > mark; --i) {
            // DestroyNow empties the slots of descendants as well, so a slot in this range may
            // already be null.
            SceneObject* o = i - 1 < _objects.size() ? _objects[i - 1].get() : nullptr;
            if (!o)
                continue;
            SceneObject* p = o->_parent;
            // Only the top of each new subtree is destroyed here, and its descendants go with it.
            // With a mark of 10, object 11 under object 10 is skipped, while object 10 under
            // object 4 is destroyed.
            bool parentIsNew = p && p->_registryIndex >= static_cast<int>(mark);
            if (!parentIsNew)
                DestroyNow(*o);
        }
    }
    // EndBuild stands first so that the depth drops even when the build failed. In a nested build
    // it returns false, and activation is left to the outermost one.
    if (EndBuild() && root)
        ActivateTree(*root);
    return root;
}

// Wakes a finished hierarchy parents first: an object's own components, then each child's subtree.
// An inactive object stops the descent, so nothing below it wakes here. Sizes are read again on
// each pass because Awake may add components or children.
void World::ActivateTree(SceneObject& root) {
    if (!root._activeInHierarchy || !root.IsAlive())
        return;
    Ref<SceneObject> keep(root);
    for (std::size_t i = 0; i < root._components.size(); ++i)
        ActivateComponent(*root._components[i]);
    if (!keep)
        return;
    for (std::size_t i = 0; i < root._children.size(); ++i)
        ActivateTree(*root._children[i]);
}

SceneObject* World::FindObject(std::string_view name, bool includeInactive) const {
    // Destroyed objects leave null slots until DestroyQueued compacts the vector, hence the test
    // on the pointer.
    for (const auto& o : _objects) {
        if (o && o->_name == name && (includeInactive || o->_activeInHierarchy))
            return o.get();
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : _objects) {
        if (o && o->_tag == tag && o->_activeInHierarchy)
            return o.get();
    }
    return nullptr;
}

bool World::IsFindable(const Component& c, bool includeInactive) const {
    const SceneObject& o = *c._owner;
    // Tested before includeInactive, so that flag cannot reach objects whose scene is not loaded.
    if (!o._scene || !o._scene->_loaded)
        return false;
    if (includeInactive)
        return true;
    return o._activeInHierarchy;
}

// ---- component lifecycle ----

void World::OnComponentAttached(Component& c) {
    c._registryIndex = static_cast<int>(_allComponents.size());
    _allComponents.push_back(&c);
    ++_componentCount;
    if (!InBuild() && c._owner->_activeInHierarchy)
        ActivateComponent(c);
}

void World::ActivateComponent(Component& c) {
    if (!c._awoken) {
        // Set before the call so that re-entry from inside Awake cannot run it twice.
        c._awoken = true;
        c.Awake();
    }
    // Read after Awake, which may have disabled the component or deactivated its object; then
    // OnEnable does not run. A disabled component still gets its Awake.
    if (c._enabled && c._owner->_activeInHierarchy && !c._live)
        EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    if (c._live)
        return;
    c._live = true;
    c.OnEnable();
    if (!c._live)
        return;  // disabled again from inside OnEnable
    // A component that has started returns straight to its callback lists. Otherwise it is queued,
    // so no update callback comes before Start; the index test keeps it from being queued twice
    // when it is disabled and enabled again before then.
    if (c._started) {
        if (c._callbacks & Component::kUpdate)
            AddToList(c, Component::kUpdateList);
        if (c._callbacks & Component::kLateUpdate)
            AddToList(c, Component::kLateList);
        if (c._callbacks & Component::kFixedUpdate)
            AddToList(c, Component::kFixedList);
    } else if (c._startIndex < 0) {
        c._startIndex = static_cast<int>(_startQueue.size());
        _startQueue.push_back(&c);
    }
}

void World::DisableComponent(Component& c) {
    if (!c._live)
        return;
    // The flag and the lists are cleared before OnDisable, so enabling again from inside that
    // callback is not undone afterwards. A waiting start entry stays queued, and RunStarts skips
    // it if the component is still not live.
    c._live = false;
    for (int l = 0; l < Component::kListCount; ++l)
        RemoveFromList(c, l);
    c.OnDisable();
}

void World::AddToList(Component& c, int list) {
    if (c._listIndex[list] >= 0)
        return;
    c._listIndex[list] = static_cast<int>(_lists[list].size());
    _lists[list].push_back(&c);
}

void World::RemoveFromList(Component& c, int list) {
    int i = c._listIndex[list];
    if (i < 0)
        return;
    // The slot is emptied, not erased, so the other stored indexes stay right and a RunList loop
    // in progress does not skip or repeat anyone.
    _lists[list][static_cast<std::size_t>(i)] = nullptr;
    c._listIndex[list] = -1;
    _listDirty[list] = true;
}

// Closes the gaps in place and keeps the order: [A, null, B] becomes [A, B], and B's stored index
// goes from 2 to 1.
void World::CompactList(int list) {
    auto& v = _lists[list];
    std::size_t w = 0;
    for (std::size_t r = 0; r < v.size(); ++r) {
        if (Component* c = v[r]) {
            c->_listIndex[list] = static_cast<int>(w);
            v[w++] = c;
        }
    }
    v.resize(w);
    _listDirty[list] = false;
}

template <void (Component::*Callback)()>
void World::RunList(int list) {
    if (_listDirty[list])
        CompactList(list);
    // Components enabled during the loop are appended and first run next time; the list may
    // grow meanwhile, so it is indexed afresh each time. A kind that does not override the
    // callback takes itself off the list from the base callback. Four calls per round of the
    // loop: the loop's own branch is taken a quarter as often, and with the call and its return
    // taken branches are what a step of small updates is bound by.
    const std::size_t n = _lists[list].size();
    // With 10 entries the first loop covers 0 to 7 and the second 8 and 9. Each slot is read just
    // before its call, so a component disabled earlier in the pass is skipped.
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        if (Component* c = _lists[list][i])
            (c->*Callback)();
        if (Component* c = _lists[list][i + 1])
            (c->*Callback)();
        if (Component* c = _lists[list][i + 2])
            (c->*Callback)();
        if (Component* c = _lists[list][i + 3])
            (c->*Callback)();
    }
    for (; i < n; ++i) {
        if (Component* c = _lists[list][i])
            (c->*Callback)();
    }
    if (_listDirty[list])
        CompactList(list);
}

void World::RunStarts() {
    // Index loop: components enabled by a Start join this same pass.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        if (!c)
            continue;
        // Cleared before any check, so a component skipped here can be queued again when it is
        // next enabled.
        c->_startIndex = -1;
        if (!c->_live || c->_started)
            continue;
        c->_started = true;
        c->Start();
        if (!c->_live)
            continue;
        // If Start disabled and enabled the component again, it is already on its lists and
        // AddToList does nothing.
        if (c->_callbacks & Component::kUpdate)
            AddToList(*c, Component::kUpdateList);
        if (c->_callbacks & Component::kLateUpdate)
            AddToList(*c, Component::kLateList);
        if (c->_callbacks & Component::kFixedUpdate)
            AddToList(*c, Component::kFixedList);
    }
    _startQueue.clear();
}

// ---- destruction ----

void World::Destroy(SceneObject& object) {
    if (object._destroyQueued)
        return;
    object._destroyQueued = true;
    // The queue holds a Ref, so a target destroyed by other means before the queue is worked is
    // simply skipped.
    _destroyObjects.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (component._destroyQueued)
        return;
    component._destroyQueued = true;
    _destroyComponents.emplace_back(component);
}

void World::DestroyImmediate(SceneObject& object) {
    DestroyNow(object);
}

// Runs the end of a component's life: OnDisable if live, routines stopped, OnDestroy if it ever
// woke, then removal from the queues and registry. The owner's _components entry stays for the
// caller to deal with.
void World::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    c.StopAllRoutines();
    if (c._awoken) {
        c._awoken = false;  // OnDestroy once
        c.OnDestroy();
    }
    if (c._startIndex >= 0) {
        // Its own slot, found by index: destroying many unstarted components stays linear.
        const auto at = static_cast<std::size_t>(c._startIndex);
        if (at < _startQueue.size() && _startQueue[at] == &c)
            _startQueue[at] = nullptr;
        c._startIndex = -1;
    }
    // Repeats the removal in DisableComponent in case OnDestroy enabled the component again.
    for (int l = 0; l < Component::kListCount; ++l)
        RemoveFromList(c, l);
    // The index doubles as a guard, so a second call does not lower the count again.
    if (c._registryIndex >= 0) {
        _allComponents[static_cast<std::size_t>(c._registryIndex)] = nullptr;
        c._registryIndex = -1;
        --_componentCount;
        _componentsDirty = true;
    }
}

void World::DestroyNow(SceneObject& object) {
    if (!object.IsAlive())
        return;
    Ref<SceneObject> keep(object);
    // Components first, depth first; callbacks may still reach the rest of the tree.
    for (std::size_t i = 0; i < object._components.size(); ++i)
        DestroyComponentNow(*object._components[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i)
        DestroyNow(*object._children[i]);
    // A callback may have destroyed this object already; going on would detach and free it twice.
    if (!keep)
        return;
    for (auto& s : _services)
        s.service->OnObjectDestroyed(object);
    // Children are gone: detach and free this object.
    auto& from = object._parent ? object._parent->_children : object._scene->_roots;
    std::erase(from, &object);
    Forget(object);
}

void World::Forget(SceneObject& object) {
    // Free children that a callback may have added after their pass.
    while (!object._children.empty()) {
        SceneObject* c = object._children.back();
        DestroyNow(*c);
        // Drops a child that DestroyNow returned from without detaching, since the loop would
        // otherwise never end.
        if (!object._children.empty() && object._children.back() == c)
            object._children.pop_back();
    }
    // Copied out first, because the reset below frees the object and leaves the caller's reference
    // dangling.
    int idx = object._registryIndex;
    object._registryIndex = -1;
    if (idx >= 0) {
        --_objectCount;
        _objectsDirty = true;
        _objects[static_cast<std::size_t>(idx)].reset();
    }
}

void World::DestroyQueued() {
    // Destroy handlers may queue more; keep going until nothing is queued.
    for (int round = 0; round < 64 && (!_destroyObjects.empty() || !_destroyComponents.empty());
         ++round) {
        std::vector<Ref<Component>> comps;
        // Swapping gives this round its own batch, so handlers can queue more without disturbing
        // the iteration. What remains after 64 rounds waits for the next call.
        comps.swap(_destroyComponents);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c)
                continue;
            SceneObject& owner = *c->_owner;
            DestroyComponentNow(*c);
            // Looked up only after the callbacks, which may have changed the owner's list.
            auto it = std::find_if(owner._components.begin(), owner._components.end(),
                                   [c](const auto& p) { return p.get() == c; });
            if (it != owner._components.end())
                owner._components.erase(it);
        }
        std::vector<Ref<SceneObject>> objs;
        objs.swap(_destroyObjects);
        for (auto& ref : objs) {
            if (SceneObject* o = ref.Get())
                DestroyNow(*o);
        }
    }
    if (_componentsDirty) {
        std::erase(_allComponents, nullptr);
        // Indexes must follow the move, or a later destroy would empty another component's slot.
        for (std::size_t i = 0; i < _allComponents.size(); ++i)
            _allComponents[i]->_registryIndex = static_cast<int>(i);
        _componentsDirty = false;
    }
    if (_objectsDirty) {
        std::erase_if(_objects, [](const auto& o) { return !o; });
        for (std::size_t i = 0; i < _objects.size(); ++i)
            _objects[i]->_registryIndex = static_cast<int>(i);
        _objectsDirty = false;
    }
}

// ---- the frame ----

void World::Step(float unscaledDeltaTime) {
    _inFrame = true;
    // Negative and NaN input both become 0. With a maximum of 0.1, a frame of 0.5 advances the
    // game clocks by at most 0.1 before scaling, while _realtime gains the full 0.5.
    float raw = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;
    float dt = std::min(raw, time._maximumDeltaTime);
    time._frameCount++;
    time._unscaledDeltaTime = dt;
    time._deltaTime = dt * time._timeScale;
    time._time += time._deltaTime;
    time._unscaledTime += dt;
    time._realtime += raw;
    _scaledClock += time._deltaTime;
    _unscaledClock += dt;
    _routines.SetClocks(_scaledClock, _unscaledClock, time._frameCount);

    _scenes->ProcessPending();
    resources.CompletePending();

    // Indexed because a hook may create a service, and the push could reallocate the vector.
    for (std::size_t i = 0; i < _services.size(); ++i)
        _services[i].service->OnInput();

    // Lets components enabled since the last pass start before their first FixedUpdate; the second
    // call, after the fixed steps, does the same for those enabled in them before Update.
    RunStarts();
    time._fixedAccumulator += time._deltaTime;
    const float step = time._fixedDeltaTime;
    // With a maximum of 0.25 and a step of 0.1, this is ceil(2.5) + 1 = 4.
    const int maxSteps = static_cast<int>(std::ceil(time._maximumDeltaTime / step)) + 1;
    int steps = 0;
    // A small tolerance keeps float drift from skipping a step at exact multiples.
    while (time._fixedAccumulator + 1e-6f >= step && steps < maxSteps) {
        time._inFixedStep = true;
        time._fixedTime += step;
        RunList<&Component::FixedUpdate>(Component::kFixedList);
        for (std::size_t i = 0; i < _services.size(); ++i)
            _services[i].service->OnFixedStep(step);
        time._inFixedStep = false;
        time._fixedAccumulator -= step;
        ++steps;
    }
    // Drops the backlog beyond one step. At time scale 4 that 0.25 frame owes 1.0; four steps take
    // 0.4, and the 0.6 left is cut to 0.1.
    if (steps == maxSteps)
        time._fixedAccumulator = std::min(time._fixedAccumulator, step);

    RunStarts();
    RunList<&Component::Update>(Component::kUpdateList);
    _routines.ResumeFrameWaiters(_scaledClock, _unscaledClock, time._frameCount);
    for (std::size_t i = 0; i < _services.size(); ++i)
        _services[i].service->OnAfterRoutines();
    RunList<&Component::LateUpdate>(Component::kLateList);
    for (std::size_t i = 0; i < _services.size(); ++i)
        _services[i].service->OnDraw();
    _routines.ResumeEndOfFrame();
    DestroyQueued();
    _scenes->ProcessPending();
    _inFrame = false;
}

}  // namespace breakroom::platform::engine
