#pragma once
// Collision2DEventSender: forwards the 2D collisions of a part of a body (a bone of a figure,
// a piece of a machine) to the receiver that looks after the whole. When it wakes it takes the
// receiver found highest up among its object and its ancestors; Register sets another. A
// collision with a sibling (another part under the same parent) is not forwarded; two objects
// at the root of the scene are not parts of one body. Without a receiver, or once it is gone,
// nothing is sent.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/ContactListener2D.h"

namespace breakroom::game {

class ICollision2DEventReceiver {
public:
    virtual void CollisionEnter2D(const platform::physics2d::Collision2D& collision,
                                  platform::engine::Transform& bone) = 0;

protected:
    ~ICollision2DEventReceiver() = default;
};

class Collision2DEventSender : public platform::engine::Component,
                               public platform::physics2d::IContactListener2D {
public:
    // `receiver` must be a component (its life is watched).
    void Register(ICollision2DEventReceiver* receiver);
    ICollision2DEventReceiver* receiver() const;
    int sent() const { return _sent; }

    void OnCollisionEnter2D(const platform::physics2d::Collision2D& collision) override;

protected:
    void Awake() override;

private:
    platform::engine::Ref<platform::engine::Component> _receiverComponent;
    ICollision2DEventReceiver* _receiver = nullptr;
    int _sent = 0;
};

}  // namespace breakroom::game
