#pragma once
// Owning pointers to Bullet objects in this module's headers, which name Bullet's types without
// including Bullet: the deleter is defined where Bullet is included.

#include <memory>

class btCollisionShape;
class btCompoundShape;
class btCollisionObject;
class btRigidBody;
class btTypedConstraint;

namespace breakroom::platform::physics3d {

struct BulletDelete {
    void operator()(btCollisionShape* p) const;
    void operator()(btCompoundShape* p) const;
    void operator()(btCollisionObject* p) const;
    void operator()(btRigidBody* p) const;
    void operator()(btTypedConstraint* p) const;
};

template <typename T>
using BulletPtr = std::unique_ptr<T, BulletDelete>;

}  // namespace breakroom::platform::physics3d
