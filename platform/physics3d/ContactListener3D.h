#pragma once
// Contact notifications. A component that implements IContactListener3D hears about the
// contacts of the colliders on its own object and, when its object carries a Rigidbody, of
// every collider that belongs to that body (colliders on child objects). Reports are made
// after each fixed step, in a fixed order (by the pair of colliders involved):
//
//   OnCollisionEnter  the first step two solid colliders touch
//   OnCollisionStay   each further step they still touch
//   OnCollisionExit   the first step they no longer touch
//   OnTriggerEnter / Stay / Exit   the same for a pair where one collider is a trigger
//
// Both sides hear about a contact. As in common game engines, reports also reach components
// that are disabled (their object must be active): a listener that should ignore contacts
// while disabled checks enabled() itself. A collider that is disabled or destroyed leaves its
// contacts without an exit report.

namespace breakroom::platform::physics3d {

class Collider;
struct Collision;

class IContactListener3D {
public:
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~IContactListener3D() = default;
};

}  // namespace breakroom::platform::physics3d
