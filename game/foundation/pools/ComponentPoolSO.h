#pragma once
// A pool asset whose members are components: idle members wait hidden under a pool root
// object (made on demand, named after the asset, placed under the chosen parent); a requested
// member is shown, a returned one hidden and put back under the root. Members destroyed while
// idle (a scene change takes the pool root with it) are skipped, and the root is made again.

#include "game/foundation/pools/PoolSO.h"
#include "platform/engine/World.h"

namespace breakroom::game {

template <typename T>
class ComponentPoolSO : public PoolSO<platform::engine::Ref<T>> {
    using Base = PoolSO<platform::engine::Ref<T>>;

public:
    using Member = platform::engine::Ref<T>;
    using Base::Request;
    using Base::Return;

    // The pool root's transform, made when there is none; nullptr when no world runs.
    platform::engine::Transform* PoolRoot() {
        if (platform::engine::SceneObject* root = _poolRoot.Get())
            return &root->transform();
        platform::engine::World* world = platform::engine::World::Current();
        if (!world)
            return nullptr;
        platform::engine::SceneObject& root = world->CreateObject(this->name(), _parent.Get());
        _poolRoot = platform::engine::Ref<platform::engine::SceneObject>(root);
        return &root.transform();
    }
    // Places the pool root under `parent` (nullptr: a root of the active scene).
    void SetParent(platform::engine::Transform* parent) {
        _parent = platform::engine::Ref<platform::engine::SceneObject>(
            parent ? &parent->gameObject() : nullptr);
        if (platform::engine::Transform* root = PoolRoot())
            root->gameObject().SetParent(_parent.Get());
    }

    Member Create() override {
        Member member = Base::Create();
        if (T* c = member.Get()) {
            Park(*c);
        }
        return member;
    }
    Member Request() override {
        while (!this->Available.empty() && !this->Available.top())
            this->Available.pop();
        Member member = Base::Request();
        if (T* c = member.Get())
            c->gameObject().SetActive(true);
        return member;
    }
    // An empty member is not taken back.
    void Return(Member member) override {
        T* c = member.Get();
        if (!c)
            return;
        Park(*c);
        Base::Return(std::move(member));
    }
    void OnUnload() override {
        Base::OnUnload();
        if (platform::engine::SceneObject* root = _poolRoot.Get())
            root->world().Destroy(*root);
        _poolRoot.Reset();
    }

protected:
    platform::engine::Ref<platform::engine::SceneObject> _poolRoot;
    platform::engine::Ref<platform::engine::SceneObject> _parent;

private:
    void Park(T& member) {
        if (platform::engine::Transform* root = PoolRoot())
            member.gameObject().SetParent(&root->gameObject());
        member.gameObject().SetActive(false);
    }
};

}  // namespace breakroom::game
