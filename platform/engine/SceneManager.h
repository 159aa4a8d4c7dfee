#pragma once
// Scenes registered by name and loaded single (replacing every loaded scene except the
// objects marked to survive loads) or additive (beside the loaded ones). A load requested
// during a frame takes effect at the end of that frame, after the deferred destroys; one
// requested between frames takes effect at the start of the next frame. sceneLoaded fires
// once the new scene's objects exist and have run Awake and OnEnable.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

namespace breakroom::platform::engine {

class World;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// How a scene is made. `validate` (optional) runs before anything is torn down, so a scene
// that cannot be built leaves the loaded ones as they are; `build` makes its objects.
struct SceneSource {
    std::function<bool(World&)> validate;
    std::function<bool(World&, Scene&)> build;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, SceneSource source);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;

    // Queues a load. Unknown names are refused: an error is logged and false returned.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (for start-up and tools, never from inside a frame's callbacks).
    bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadScene(std::string_view name);
    bool HasPendingLoads() const { return !_pending.empty(); }

    Scene* GetActiveScene() const { return _active; }
    bool SetActiveScene(Scene* scene);
    const std::string& activeSceneName() const;
    Scene* GetSceneByName(std::string_view name) const;
    std::vector<Scene*> LoadedScenes() const;
    int sceneCount() const;

    // Moves a root object (or the root of the given object) into the scene that survives loads.
    void DontDestroyOnLoad(SceneObject& object);
    Scene& dontDestroyOnLoadScene() { return *_persistent; }

    // Raised after a scene has loaded, with the scene and the mode.
    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // Runs the queued loads (the World calls this at frame boundaries).
    void ProcessPending();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
    };
    const SceneSource* FindSource(std::string_view name) const;
    Scene& NewScene(std::string_view name);
    void Unload(Scene& scene);

    World& _world;
    std::vector<std::pair<std::string, SceneSource>> _sources;
    std::vector<std::unique_ptr<Scene>> _scenes;  // loaded scenes, in load order
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _empty;  // the active scene before any load
    Scene* _active = nullptr;
    std::vector<Pending> _pending;
    int _nextHandle = 1;
};

}  // namespace breakroom::platform::engine
