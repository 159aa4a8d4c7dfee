#pragma once
// Which objects are the roots of instances of content templates, so that writers can write
// an instance back as a reference to its template instead of its expanded objects.

#include <memory>
#include <unordered_map>

#include "platform/engine/World.h"

namespace breakroom::platform::content {

class Document;

class TemplateInstances : public engine::WorldService {
public:
    explicit TemplateInstances(engine::World& /*world*/) {}
    static TemplateInstances& Of(engine::World& world) {
        return world.Service<TemplateInstances>();
    }

    void Record(const engine::SceneObject& root, std::shared_ptr<const Document> tmpl) {
        _roots[&root] = std::move(tmpl);
    }
    // The template the object is the root of an instance of, or null.
    const Document* TemplateOf(const engine::SceneObject& object) const {
        auto it = _roots.find(&object);
        return it == _roots.end() ? nullptr : it->second.get();
    }
    std::size_t Count() const { return _roots.size(); }

    void OnObjectDestroyed(engine::SceneObject& object) override { _roots.erase(&object); }

private:
    std::unordered_map<const engine::SceneObject*, std::shared_ptr<const Document>> _roots;
};

}  // namespace breakroom::platform::content
