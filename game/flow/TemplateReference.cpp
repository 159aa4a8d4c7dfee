/*
 * Creates scene objects from a template looked up by name, either within the call or after a
 * background load. The synchronous overloads go through InstantiateWith and the asynchronous ones
 * through StartAsync, which hands a coroutine to the RoutineLoader. Both paths load by
 * templateName and leave template_ alone; that cache serves TemplateObject.
 */
#include "game/flow/TemplateReference.h"

#include "game/flow/RoutineLoader.h"

namespace breakroom::game {

using namespace platform::engine;

namespace {
constexpr const char* kNoTemplate = "[Korvane] Error: No prefab Exists to instantiate";
}

// Once template_ is set, a later change of templateName has no effect here. A failed load leaves
// it empty, so the next call tries again.
ObjectTemplate* TemplateReference::TemplateObject() {
    if (!template_) {
        if (World* w = World::Current())
            template_ = Ref<ObjectTemplate>(w->resources.Load<ObjectTemplate>(templateName));
    }
    return template_.Get();
}

SceneObject* TemplateReference::InstantiateWith(const InstantiateParams& params) const {
    World* w = World::Current();
    if (!w)
        return nullptr;
    const ObjectTemplate* tmpl = w->resources.Load<ObjectTemplate>(templateName);
    if (!tmpl) {
        w->log.DebugWarning("{}", kNoTemplate);
        return nullptr;
    }
    return w->Instantiate(*tmpl, params);
}

SceneObject* TemplateReference::Instantiate() const {
    return InstantiateWith({});
}

SceneObject* TemplateReference::Instantiate(Vec3 position) const {
    // The pointer refers to this call's own parameter, which lives until InstantiateWith returns.
    return InstantiateWith({.position = &position});
}

SceneObject* TemplateReference::Instantiate(SceneObject& parent) const {
    return InstantiateWith({.parent = &parent});
}

namespace {
// A free coroutine with its own copies of the name, parent reference and callback, so the
// TemplateReference may be gone before the load ends. hasParent tells a parent destroyed meanwhile
// from none requested, since both leave the Ref empty; without it the object would be made with no
// parent.
Routine LoadThenInstantiate(std::string name, Ref<SceneObject> parent, bool hasParent,
                            TemplateReference::Completed onCompleted) {
    World* w = World::Current();
    auto request = w->resources.LoadAsync<ObjectTemplate>(name);
    co_await WaitUntil{[&request] { return request->isDone(); }};
    auto* tmpl = dynamic_cast<ObjectTemplate*>(request->asset());
    if (!tmpl)
        co_return;
    if (hasParent && !parent)
        co_return;  // the parent went away while loading
    SceneObject* made = w->Instantiate(*tmpl, {.parent = parent.Get()});
    if (made && onCompleted)
        onCompleted(*made);
}
}  // namespace

void TemplateReference::StartAsync(Ref<SceneObject> parent, bool hasParent,
                                   Completed onCompleted) const {
    RoutineLoader* loader = RoutineLoader::Instance();
    if (!loader) {
        if (World* w = World::Current()) {
            w->log.Error("Template '{}' cannot load asynchronously: no RoutineLoader in the scene",
                         templateName);
        }
        return;
    }
    loader->LoadAction(
        LoadThenInstantiate(templateName, std::move(parent), hasParent, std::move(onCompleted)));
}

void TemplateReference::InstantiateAsync(Completed onCompleted) const {
    StartAsync({}, false, std::move(onCompleted));
}

void TemplateReference::InstantiateAsync(SceneObject& parent, Completed onCompleted) const {
    StartAsync(Ref<SceneObject>(parent), true, std::move(onCompleted));
}

}  // namespace breakroom::game
