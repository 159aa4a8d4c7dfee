#pragma once
// PositionConstraint: holds its object at the weighted mean of its sources' world positions
// (plus an offset), after every frame's updates and before each fixed step, so a kinematic
// body on the same object follows it too. With `weight` below 1 the object sits between its
// rest position and that point. It holds only while enabled and `constraintActive`.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::physics3d {

using engine::Vec3;

struct ConstraintSource {
    engine::Ref<engine::SceneObject> sourceTransform;
    float weight = 1;
};

class PositionConstraint : public engine::Component {
public:
    std::vector<ConstraintSource> sources;
    bool constraintActive = true;
    // How much of the constrained position is used, 0..1.
    float weight = 1;
    // Added to the sources' weighted position (world space).
    Vec3 translationOffset;
    // Where the object sits with the constraint at weight 0 (world space).
    Vec3 translationAtRest;

    int sourceCount() const { return static_cast<int>(sources.size()); }
    // Sets source `index`, growing the list when `index` is the next slot; an index beyond
    // that is refused (logged) and returns false.
    bool SetSource(int index, ConstraintSource source);
    void AddSource(ConstraintSource source) { sources.push_back(std::move(source)); }
    void RemoveSource(int index);
    // Places the object now. Returns false when there is nothing to hold it to (inactive, or no
    // live source with a positive weight).
    bool Apply();
    // The position the constraint holds the object at, if it holds.
    bool ConstrainedPosition(Vec3& out) const;

protected:
    void FixedUpdate() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace breakroom::platform::physics3d
