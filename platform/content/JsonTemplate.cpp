/*
 * Turns a checked template document into live objects: the resources it names are checked first,
 * then the objects are built, and a build that fails is taken back before null is returned.
 */
#include "platform/content/JsonTemplate.h"

#include <exception>

#include "platform/content/DocumentReader.h"

namespace breakroom::platform::content {

JsonTemplate::JsonTemplate(std::shared_ptr<const Document> doc) : _doc(std::move(doc)) {
    SetName(_doc->name);
}

engine::SceneObject* JsonTemplate::Build(engine::World& world, engine::SceneObject* parent) const {
    if (!CheckResourceUses(*_doc, world))
        return nullptr;
    // Declared outside the try so that the cleanup below can still reach the root after an
    // exception or a false return.
    std::vector<engine::SceneObject*> built;
    try {
        if (BuildDocument(_doc, world, parent, built) && !_doc->roots.empty())
            return built[static_cast<std::size_t>(_doc->roots.front())];
    } catch (const std::exception& e) {
        world.log.Error("{}: building the template failed: {}", _doc->file, e.what());
    }
    // Take back what was made, also under a parent (the world only takes back roots).
    if (!built.empty() && !_doc->roots.empty()) {
        if (engine::SceneObject* root = built[static_cast<std::size_t>(_doc->roots.front())])
            world.DestroyImmediate(*root);
    }
    return nullptr;
}

}  // namespace breakroom::platform::content
