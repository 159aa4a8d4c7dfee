/*
 * Computes a weighted mean of the source positions, adds the offset, blends from the rest position
 * and writes the result to the transform; when no source counts, the object stays where it is.
 */
#include "platform/physics3d/PositionConstraint.h"

#include "platform/engine/World.h"

namespace breakroom::platform::physics3d {

bool PositionConstraint::SetSource(int index, ConstraintSource source) {
    if (index < 0 || index > sourceCount()) {
        world().log.Error("PositionConstraint '{}': no source slot {} (it has {})",
                          gameObject().Path(), index, sourceCount());
        return false;
    }
    if (index == sourceCount())
        sources.push_back(std::move(source));
    else
        sources[static_cast<std::size_t>(index)] = std::move(source);
    return true;
}

void PositionConstraint::RemoveSource(int index) {
    if (index >= 0 && index < sourceCount())
        sources.erase(sources.begin() + index);
}

bool PositionConstraint::ConstrainedPosition(Vec3& out) const {
    if (!constraintActive)
        return false;
    Vec3 sum;
    float total = 0;
    for (const ConstraintSource& s : sources) {
        engine::SceneObject* o = s.sourceTransform.Get();
        // Sources that are gone or have no positive weight are left out of both sums.
        if (!o || !(s.weight > 0))
            continue;
        sum += o->transform().position() * s.weight;
        total += s.weight;
    }
    // Also keeps the division below from dividing by zero.
    if (!(total > 0))
        return false;
    // Sources at x = 0 with weight 1 and x = 4 with weight 3 give 12 / 4 = 3, before the offset.
    Vec3 target = sum / total + translationOffset;
    float w = engine::math::Clamp01(weight);
    out = Vec3::LerpUnclamped(translationAtRest, target, w);
    return true;
}

bool PositionConstraint::Apply() {
    if (!isActiveAndEnabled())
        return false;
    Vec3 p;
    if (!ConstrainedPosition(p))
        return false;
    transform().SetPosition(p);
    return true;
}

}  // namespace breakroom::platform::physics3d
