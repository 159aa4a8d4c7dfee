/*
 * Keeps scene sources registered by name and the scenes now loaded, and turns load requests into
 * built, activated objects. LoadScene only queues; ProcessPending later takes the queue and runs
 * LoadSceneNow, which checks the source, unloads in Single mode, builds, activates and announces
 * the scene. Unload may leave no active scene, so its callers follow it with a new one. The
 * persistent scene stays out of the loaded list and so outlives Single loads.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace breakroom::platform::engine {

SceneManager::SceneManager(World& world) : _world(world) {
    _persistent.reset(new Scene("DontDestroyOnLoad", -1));
    _persistent->_loaded = true;
    // Before any load there is one untitled scene, so objects made at start-up have a home.
    _active = &NewScene("");
}

SceneManager::~SceneManager() = default;

// Registering a name again replaces its source in place, so names stay unique and keep their
// order.
void SceneManager::Register(std::string name, SceneSource source) {
    for (auto& [n, s] : _sources) {
        if (n == name) {
            s = std::move(source);
            return;
        }
    }
    _sources.emplace_back(std::move(name), std::move(source));
}

const SceneSource* SceneManager::FindSource(std::string_view name) const {
    for (auto& [n, s] : _sources) {
        if (n == name)
            return &s;
    }
    return nullptr;
}

bool SceneManager::HasScene(std::string_view name) const {
    return FindSource(name) != nullptr;
}

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (auto& [n, s] : _sources)
        names.push_back(n);
    return names;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        _world.log.Error("Scene '{}' cannot be loaded: no scene of that name is registered", name);
        return false;
    }
    _pending.push_back({std::string(name), mode});
    return true;
}

void SceneManager::ProcessPending() {
    // Handlers of sceneLoaded may ask for further loads; a bound stops a load loop.
    for (int round = 0; round < 16 && !_pending.empty(); ++round) {
        // Swapping the queue out lets LoadScene append during a load without touching the list
        // being walked. If a handler asks for another load every time, 16 rounds run and the last
        // request stays in _pending for a later call.
        std::vector<Pending> due;
        due.swap(_pending);
        for (auto& p : due)
            LoadSceneNow(p.name, p.mode);
    }
    if (!_pending.empty()) {
        _world.log.Error("Scene loads keep asking for more loads; {} left for the next frame",
                         _pending.size());
    }
}

Scene& SceneManager::NewScene(std::string_view name) {
    // Plain new because Scene's constructor is private: SceneManager is a friend, std::make_unique
    // is not.
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::string(name), _nextHandle++)));
    _scenes.back()->_loaded = true;
    return *_scenes.back();
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    const SceneSource* src = FindSource(name);
    if (!src) {
        _world.log.Error("Scene '{}' cannot be loaded: no scene of that name is registered", name);
        return false;
    }
    // Validation comes before any unloading, so a scene that fails it leaves the current ones in
    // place even in Single mode.
    if (src->validate && !src->validate(_world)) {
        _world.log.Error("Scene '{}' was not loaded: its content is not valid", name);
        return false;
    }
    auto build = src->build;  // the source list may change while the scene builds
    if (mode == LoadSceneMode::Single) {
        while (!_scenes.empty())
            Unload(*_scenes.front());
    }
    Scene* previous = _active;
    Scene& scene = NewScene(name);
    _active = &scene;
    _world.BeginBuild();
    bool ok = build ? build(_world, scene) : true;
    bool outermost = _world.EndBuild();
    if (!ok) {
        _world.log.Error("Scene '{}' failed to build; it was unloaded", name);
        // When the failed scene was the only one, Unload leaves _active null, hence the untitled
        // scene below; after an Additive load the former active scene comes back. sceneUnloaded
        // fires here although sceneLoaded did not.
        Unload(scene);
        if (mode == LoadSceneMode::Additive)
            _active = previous;
        if (!_active)
            _active = &NewScene("");
        return false;
    }
    if (mode == LoadSceneMode::Additive)
        _active = previous;
    // Inside an enclosing build the roots are not activated here. The copy keeps the loop valid if
    // activation changes the scene's root list.
    if (outermost) {
        std::vector<SceneObject*> roots = scene._roots;
        for (SceneObject* r : roots)
            _world.ActivateTree(*r);
    }
    sceneLoaded.Invoke(scene, mode);
    return true;
}

void SceneManager::Unload(Scene& scene) {
    std::vector<SceneObject*> roots = scene._roots;
    for (SceneObject* r : roots)
        _world.DestroyNow(*r);
    scene._loaded = false;
    sceneUnloaded.Invoke(scene);
    auto it = std::find_if(_scenes.begin(), _scenes.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    // Holds the scene until this function returns, past its removal from _scenes, so _active is
    // moved off it before it is freed.
    std::unique_ptr<Scene> owned;
    if (it != _scenes.end()) {
        owned = std::move(*it);
        _scenes.erase(it);
    }
    if (_active == &scene)
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* s = GetSceneByName(name);
    if (!s) {
        _world.log.Error("Scene '{}' cannot be unloaded: it is not loaded", name);
        return false;
    }
    Unload(*s);
    if (!_active)
        _active = &NewScene("");
    return true;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->_loaded || scene == _persistent.get())
        return false;
    _active = scene;
    return true;
}

const std::string& SceneManager::activeSceneName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return _active ? _active->name() : none;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : _scenes) {
        if (s->name() == name)
            return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes)
        out.push_back(s.get());
    return out;
}

int SceneManager::sceneCount() const {
    return static_cast<int>(_scenes.size());
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent())
        root = root->parent();
    if (root->_scene == _persistent.get())
        return;
    // Only roots are listed in a scene, so passing a child moves its whole tree. The root leaves
    // its old list, which Unload walks, before joining the persistent one; the loop then updates
    // _scene on every descendant.
    std::erase(root->_scene->_roots, root);
    _persistent->_roots.push_back(root);
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->_scene = _persistent.get();
        for (SceneObject* c : o->_children)
            stack.push_back(c);
    }
}

}  // namespace breakroom::platform::engine
