#pragma once
// An object template named by its resource name, instantiated at once or after an
// asynchronous load hosted by the RoutineLoader. A plain record set by content.

#include <functional>
#include <string>

#include "platform/engine/World.h"

namespace breakroom::game {

struct TemplateReference {
    // The cached template (`template` is a keyword in C++, hence the underscore).
    platform::engine::Ref<platform::engine::ObjectTemplate> template_;
    std::string templateName;

    bool HasTemplate() const { return !templateName.empty(); }
    // The cached template, or the one named `templateName`, cached from then on.
    platform::engine::ObjectTemplate* TemplateObject();

    // Each loads the named template afresh and instantiates it; nullptr (with a debug
    // warning) when there is no such template.
    platform::engine::SceneObject* Instantiate() const;
    platform::engine::SceneObject* Instantiate(platform::engine::Vec3 position) const;
    platform::engine::SceneObject* Instantiate(platform::engine::SceneObject& parent) const;

    using Completed = std::function<void(platform::engine::SceneObject&)>;
    // Loads asynchronously on the RoutineLoader and instantiates when the load completes;
    // `onCompleted` is not called when no template was found.
    void InstantiateAsync(Completed onCompleted) const;
    void InstantiateAsync(platform::engine::SceneObject& parent, Completed onCompleted) const;

private:
    platform::engine::SceneObject* InstantiateWith(
        const platform::engine::InstantiateParams& params) const;
    void StartAsync(platform::engine::Ref<platform::engine::SceneObject> parent, bool hasParent,
                    Completed onCompleted) const;
};

}  // namespace breakroom::game
