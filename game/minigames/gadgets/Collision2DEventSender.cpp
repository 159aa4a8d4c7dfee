/*
 * Picks a receiver for a body part and passes that part's 2D collisions on to it, together with
 * the part's own transform. The receiver is kept twice: a raw interface pointer to call, and a
 * component reference that tells whether it still exists.
 */
#include "game/minigames/gadgets/Collision2DEventSender.h"

#include "platform/engine/World.h"
#include "platform/physics2d/Collider2D.h"

namespace breakroom::game {

using platform::engine::Component;
using platform::engine::SceneObject;

void Collision2DEventSender::Awake() {
    // The receiver highest up wins: it looks after the whole body.
    for (SceneObject* o = &gameObject(); o; o = o->parent()) {
        // The break ends only this inner loop: the first receiver on an object is taken, then the
        // climb goes on and a higher one replaces it.
        for (const auto& c : o->components()) {
            if (auto* r = dynamic_cast<ICollision2DEventReceiver*>(c.get())) {
                _receiver = r;
                _receiverComponent = c.get();
                break;
            }
        }
    }
}

void Collision2DEventSender::Register(ICollision2DEventReceiver* receiver) {
    if (!receiver)
        return;
    // The interface does not derive from Component, so the cast finds the component side of the
    // same object for _receiverComponent to watch.
    auto* component = dynamic_cast<Component*>(receiver);
    if (!component) {
        world().log.Error("Collision2DEventSender on '{}': a receiver must be a component",
                          gameObject().Path());
        return;
    }
    _receiver = receiver;
    _receiverComponent = component;
}

ICollision2DEventReceiver* Collision2DEventSender::receiver() const {
    return _receiverComponent ? _receiver : nullptr;
}

void Collision2DEventSender::OnCollisionEnter2D(const platform::physics2d::Collision2D& collision) {
    if (!collision.collider)
        return;
    const SceneObject* ownParent = gameObject().parent();
    if (ownParent && collision.collider->gameObject().parent() == ownParent)
        return;  // another part of the same body
    ICollision2DEventReceiver* r = receiver();
    if (!r) {
        if (_receiver) {
            world().log.Warning(
                "Collision2DEventSender on '{}': its receiver is gone; the "
                "collision is not sent",
                gameObject().Path());
            // Forgetting the pointer makes the warning come once, not at every later collision.
            _receiver = nullptr;
        }
        return;
    }
    ++_sent;
    r->CollisionEnter2D(collision, transform());
}

}  // namespace breakroom::game
