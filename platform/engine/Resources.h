#pragma once
// The built-in resources: object templates, data assets and named things (sprites, fonts,
// clips...) registered by name, found by name and type, all of a type, or loaded
// asynchronously (the request completes on a later frame). The content loader fills it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace breakroom::platform::engine {

class World;
class SceneObject;

class Resource : public Object {
public:
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

protected:
    Resource() = default;

private:
    std::string _name;
};

// An editor-made data object (tuning tables, catalogues).
class DataAsset : public Resource {};

// A reusable object description. Instantiate builds fresh objects from it each time; two
// instances share nothing.
class ObjectTemplate : public Resource {
public:
    // Builds the object hierarchy under `parent` (nullptr: a root of the active scene) and
    // returns its root. Components are added but Awake/OnEnable wait for the World to end the
    // build. Returns nullptr on failure, with the reason logged.
    virtual SceneObject* Build(World& world, SceneObject* parent) const = 0;
};

// A template written in code, for tests and code-made objects.
class CodeTemplate final : public ObjectTemplate {
public:
    using Builder = std::function<SceneObject*(World&, SceneObject* parent)>;
    explicit CodeTemplate(Builder builder) : _builder(std::move(builder)) {}
    SceneObject* Build(World& world, SceneObject* parent) const override {
        return _builder(world, parent);
    }

private:
    Builder _builder;
};

// An asynchronous load; done on a later frame than the one that asked.
class ResourceRequest {
public:
    bool isDone() const { return _done; }
    Resource* asset() const { return _asset.Get(); }
    Event<ResourceRequest&> completed;

private:
    friend class Resources;
    std::string _name;
    std::function<Resource*(std::string_view)> _find;
    Ref<Resource> _asset;
    bool _done = false;
};

class Resources {
public:
    // Adds a resource; returns it. A second resource of the same name and kind is kept too
    // (lookups by name return the first).
    template <typename T>
    T& Add(std::unique_ptr<T> resource) {
        T& ref = *resource;
        _items.push_back(std::move(resource));
        return ref;
    }
    template <typename T, typename... Args>
    T& Emplace(std::string name, Args&&... args) {
        auto r = std::make_unique<T>(std::forward<Args>(args)...);
        r->SetName(std::move(name));
        return Add(std::move(r));
    }

    // The first resource of kind T with the name, or nullptr.
    template <typename T = Resource>
    T* Load(std::string_view name) const {
        for (const auto& r : _items) {
            if (r->name() == name) {
                if (auto* t = dynamic_cast<T*>(r.get()))
                    return t;
            }
        }
        return nullptr;
    }
    // Every resource of kind T, in the order they were added.
    template <typename T>
    std::vector<T*> LoadAll() const {
        std::vector<T*> out;
        for (const auto& r : _items) {
            if (auto* t = dynamic_cast<T*>(r.get()))
                out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* FindFirst() const {
        for (const auto& r : _items) {
            if (auto* t = dynamic_cast<T*>(r.get()))
                return t;
        }
        return nullptr;
    }

    // Starts an asynchronous load of the resource of kind T with the name; the request is
    // done on the next frame, with asset() the resource or nullptr when there is none.
    template <typename T = Resource>
    std::shared_ptr<ResourceRequest> LoadAsync(std::string name) {
        auto req = std::make_shared<ResourceRequest>();
        req->_name = std::move(name);
        req->_find = [this](std::string_view n) -> Resource* { return Load<T>(n); };
        _requests.push_back(req);
        return req;
    }

    // Destroys the resource (refs to it read empty). Returns false when it is not here.
    bool Remove(const Resource& resource);
    void Clear();
    std::size_t Count() const { return _items.size(); }

    // Completes the requests made before this frame (the World calls this each frame).
    void CompletePending();

private:
    std::vector<std::unique_ptr<Resource>> _items;
    std::vector<std::shared_ptr<ResourceRequest>> _requests;
};

}  // namespace breakroom::platform::engine
