#pragma once
// 2D contact notifications. A component that implements IContactListener2D hears about the
// contacts of the colliders on its own object and, when its object carries a Rigidbody2D, of
// every collider that belongs to that body. Reports are made after each fixed step, in the
// order the contacts began:
//
//   OnCollisionEnter2D  the first step two solid colliders touch
//   OnCollisionStay2D   each further step they still touch
//   OnCollisionExit2D   the first step they no longer touch
//   OnTriggerEnter2D / Stay2D / Exit2D   the same for a pair where either collider is a trigger
//
// Both sides hear about every contact. Only listeners that are enabled on an active object
// hear anything. A collider that leaves the simulation (disabled, deactivated, destroyed)
// ends its contacts at once: both sides hear the exit then, so a zone that changed a body on
// entry can undo it even when the body is switched off inside it.

namespace breakroom::platform::physics2d {

class Collider2D;
struct Collision2D;

class IContactListener2D {
public:
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    ~IContactListener2D() = default;
};

}  // namespace breakroom::platform::physics2d
