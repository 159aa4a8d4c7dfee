#pragma once
// A loaded scene: a name and its root objects. Scenes are made by the SceneManager.

#include <string>
#include <vector>

namespace breakroom::platform::engine {

class SceneObject;

class Scene {
public:
    const std::string& name() const { return _name; }
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    const std::vector<SceneObject*>& rootObjects() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class World;
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

    std::string _name;
    int _handle;
    bool _loaded = false;
    std::vector<SceneObject*> _roots;
};

}  // namespace breakroom::platform::engine
