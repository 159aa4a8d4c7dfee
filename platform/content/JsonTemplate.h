#pragma once
// An object template read from a content file (content/templates/*.json). Each Build makes a
// fresh copy of its objects; references inside it reach the objects of that same copy.

#include <memory>

#include "platform/content/Document.h"
#include "platform/engine/Resources.h"

namespace breakroom::platform::content {

class JsonTemplate final : public engine::ObjectTemplate {
public:
    // `doc` is a checked template document.
    explicit JsonTemplate(std::shared_ptr<const Document> doc);
    engine::SceneObject* Build(engine::World& world, engine::SceneObject* parent) const override;
    const Document& document() const { return *_doc; }
    const std::shared_ptr<const Document>& documentPtr() const { return _doc; }

private:
    std::shared_ptr<const Document> _doc;
};

}  // namespace breakroom::platform::content
