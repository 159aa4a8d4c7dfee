/*
 * Keeps the scene tree consistent as objects gain components, switch on or off and change parents.
 * SetActive and SetParent both end in UpdateActiveInHierarchy, which works out the effective flag
 * from the parent's and passes changes down, calling the World to enable or disable components.
 * Parent and child links are plain pointers, and an object without a parent is listed in its
 * scene's roots instead, so sibling operations choose between those two lists.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace breakroom::platform::engine {

// Enters the object in neither the scene's roots nor a parent's children; that is left to the
// caller.
SceneObject::SceneObject(World& world, Scene* scene, std::string name, bool rect)
    : _world(&world), _scene(scene), _name(std::move(name)) {
    if (rect) {
        _transform = std::make_unique<RectTransform>(*this);
    } else {
        _transform = std::make_unique<Transform>(*this);
    }
}

// Components go with the object, but children do not: _children holds plain pointers.
SceneObject::~SceneObject() {
    MarkDestroyed();
    _components.clear();
}

bool SceneObject::ComponentDestroyed(const Component& c) {
    return !c.IsAlive();
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and world must be set before the World is told, because a component reaches its
    // transform and siblings through _owner.
    c._owner = this;
    c._world = _world;
    _components.push_back(std::move(component));
    _world->OnComponentAttached(c);
    return c;
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf)
        return;
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // Stops at an unchanged object, so a child switched off by its own flag shields its whole
    // subtree when the parent is activated.
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (now) {
            if (!_world->InBuild())
                _world->ActivateComponent(c);
        } else {
            _world->DisableComponent(c);
            c.StopAllRoutines();
        }
        if (_activeInHierarchy != now)
            return;  // a callback flipped us back; it handled the rest
    }
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->UpdateActiveInHierarchy(now);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = _parent; p; p = p->_parent) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    // IsChildOf is false for the object itself, hence the separate test. A cycle would make the
    // parent walks here endless.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        _world->log.Error(
            "SetParent refused: '{}' cannot become a child of its own descendant '{}'", Path(),
            parent->Path());
        return;
    }
    // Read before relinking, since these values come from the old parent chain.
    Vec3 worldPos = _transform->position();
    Quat worldRot = _transform->rotation();
    Vec3 worldScale = _transform->lossyScale();

    auto& from = _parent ? _parent->_children : _scene->_roots;
    std::erase(from, this);
    _parent = parent;
    // Becoming a root keeps the current scene; a new parent brings its own.
    Scene* newScene = parent ? parent->_scene : _scene;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        newScene->_roots.push_back(this);
    }
    _transform->Moved();
    if (newScene != _scene) {
        // The whole subtree moves with us.
        std::vector<SceneObject*> stack{this};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->_scene = newScene;
            for (SceneObject* c : o->_children)
                stack.push_back(c);
        }
    }
    if (worldPositionStays) {
        _transform->SetPosition(worldPos);
        _transform->SetRotation(worldRot);
        Vec3 ps = parent ? parent->_transform->lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; under a scale of 0 the 6 is kept
        // as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        _transform->SetLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Comes last so that callbacks see the final parent, scene and placement.
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

int SceneObject::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    list.erase(it);
    // The index counts positions after removal: in A B C D, moving A to 2 gives B C A D.
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "Arm//Hand" equals "Arm/Hand".
        if (part.empty())
            continue;
        const SceneObject* next = nullptr;
        for (SceneObject* c : at->_children) {
            if (c->_name == part) {
                // The first child of that name wins, without trying later namesakes if the rest of
                // the path fails.
                next = c;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* p = _parent; p; p = p->_parent)
        path = p->_name + "/" + path;
    return path;
}

}  // namespace breakroom::platform::engine
