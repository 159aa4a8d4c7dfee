#pragma once
// SceneObject: the entity of a scene. It has a name, a tag, a layer, an active flag, a place in
// the hierarchy (parent and ordered children), a Transform (a RectTransform for interface
// objects) and components. Objects are made by the World (CreateObject, Instantiate) and
// destroyed with World::Destroy, which takes effect at the end of the frame.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace breakroom::platform::engine {

class Component;
class Scene;
class World;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    World& world() const { return *_world; }
    Scene* scene() const { return _scene; }

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // Layer index 0..31.
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }

    // Built at run time by a component of an ancestor (a figure's bones): tools that write
    // content back leave it and everything below it out, as the component builds it again.
    bool generated() const { return _generated; }
    void SetGenerated(bool generated) { _generated = generated; }
    // Activating runs Awake/OnEnable below it; deactivating runs OnDisable and stops the
    // routines hosted below it.
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    // The RectTransform of an interface object, or nullptr.
    RectTransform* rectTransform() const { return _transform->AsRect(); }

    SceneObject* parent() const { return _parent; }
    std::span<SceneObject* const> children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    SceneObject* GetChild(int index) const {
        return index >= 0 && index < childCount() ? _children[static_cast<std::size_t>(index)]
                                                  : nullptr;
    }
    // Moves the object under a new parent (nullptr: a root of its scene). With
    // worldPositionStays the world placement is kept, else the local one.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    // Descendant by a path of names ("Court/Player"); inactive objects are found too.
    SceneObject* Find(std::string_view path) const;
    // "Root/Child/Leaf" from the scene root down to this object.
    std::string Path() const;
    bool IsChildOf(const SceneObject& ancestor) const;

    // Adds a component of kind T, constructed from args. When the object is active its
    // Awake and OnEnable run before this returns (after the build, inside a template build).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // Adopts a component made elsewhere (by the content loader's factories).
    Component& AddComponent(std::unique_ptr<Component> component) {
        return Attach(std::move(component));
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroyed(*c))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroyed(*c))
                out.push_back(t);
        }
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its descendants depth first in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (SceneObject* c : _children) {
            if (T* t = c->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        GetComponents(out);
        for (SceneObject* c : _children)
            c->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent) {
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }

    std::span<const std::unique_ptr<Component>> components() const { return _components; }
    // True from World::Destroy until the object is gone.
    bool destroyQueued() const { return _destroyQueued; }

private:
    friend class World;
    friend class SceneManager;
    SceneObject(World& world, Scene* scene, std::string name, bool rect);

    Component& Attach(std::unique_ptr<Component> component);
    static bool ComponentDestroyed(const Component& c);
    void UpdateActiveInHierarchy(bool parentActive);

    World* _world;
    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _generated = false;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::unique_ptr<Transform> _transform;
    std::vector<std::unique_ptr<Component>> _components;
    int _registryIndex = -1;
};

inline Transform& Component::transform() const {
    return _owner->transform();
}

template <typename T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

}  // namespace breakroom::platform::engine
