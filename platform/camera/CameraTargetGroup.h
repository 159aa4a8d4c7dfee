#pragma once
// CameraTargetGroup: several objects framed as one. Its own transform stands at the weighted
// centre of its members, so a virtual camera follows or looks at the group by naming the
// group's object. The rig moves it there each frame before the virtual cameras work out their
// poses; game code may ask for the centre and the bounding sphere at any time.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

struct TargetGroupMember {
    engine::Ref<engine::SceneObject> target;
    // How strongly the member pulls the centre towards itself; 0 leaves it out.
    float weight = 1;
    // Metres around the member that framing should keep in view.
    float radius = 1;
};

struct BoundingSphere {
    engine::Vec3 center;
    float radius = 0;
};

class CameraTargetGroup : public engine::Component {
public:
    std::vector<TargetGroupMember> targets;

    // Adds the transform's object as a member; an object already in the group keeps its
    // weight and radius.
    void AddMember(engine::Transform& target, float weight, float radius);
    // Returns false when the object is not a member.
    bool RemoveMember(const engine::Transform& target);
    // The member's index, or -1.
    int FindMember(const engine::Transform& target) const;
    // True when no live member has a positive weight.
    bool isEmpty() const;

    // The weighted average of the live members' positions; the group's own position when empty.
    engine::Vec3 Center() const;
    // Around Center(), large enough to hold every live member's sphere.
    BoundingSphere Sphere() const;

    // Moves the group's transform to Center() (the rig calls this once a frame).
    void UpdateTransform();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace breakroom::platform::camera
