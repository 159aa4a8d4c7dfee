/*
 * Stores kinds in a plain vector that both Find overloads search from the front; the create
 * methods look a name up and call the maker stored with it.
 */
#include "platform/vscript/KindRegistry.h"

namespace breakroom::platform::vscript {

bool KindRegistry::Insert(KindInfo info) {
    for (auto& k : _kinds) {
        if (k.name == info.name) {
            // Overwrites in place, so a name occurs once and keeps its position.
            k = std::move(info);
            return false;
        }
    }
    // Growing the vector can invalidate pointers that Find returned earlier.
    _kinds.push_back(std::move(info));
    return true;
}

const KindInfo* KindRegistry::Find(std::string_view name) const {
    for (const auto& k : _kinds) {
        if (k.name == name)
            return &k;
    }
    return nullptr;
}

const KindInfo* KindRegistry::Find(std::type_index type) const {
    for (const auto& k : _kinds) {
        if (k.type == type)
            return &k;
    }
    return nullptr;
}

std::unique_ptr<Action> KindRegistry::CreateAction(std::string_view name) const {
    const KindInfo* k = Find(name);
    // A kind of another category has no makeAction, so its name gives nullptr just as an unknown
    // one does.
    return k && k->makeAction ? k->makeAction() : nullptr;
}

std::unique_ptr<Condition> KindRegistry::CreateCondition(std::string_view name) const {
    const KindInfo* k = Find(name);
    return k && k->makeCondition ? k->makeCondition() : nullptr;
}

Trigger* KindRegistry::AddTrigger(std::string_view name, engine::SceneObject& object) const {
    const KindInfo* k = Find(name);
    return k && k->addTrigger ? &k->addTrigger(object) : nullptr;
}

}  // namespace breakroom::platform::vscript
