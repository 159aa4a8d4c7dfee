/*
 * Shows the aiming power as the height of a rectangle and the length of a world-space line. One
 * size value drives both, and the line takes its direction from the same up axis that callers read
 * as the throw direction. References are looked up on each call, so a missing part skips only its
 * own share of the drawing.
 */
#include "game/minigames/dodgeball/ArrowWorldPanel.h"

#include "platform/engine/World.h"

namespace breakroom::game {

using platform::engine::RectTransform;
using platform::engine::Vec3;

namespace {
// Covers both an unset reference and an object without a rectangle, so callers test one pointer.
RectTransform* RectOf(const platform::engine::Ref<platform::engine::SceneObject>& object) {
    platform::engine::SceneObject* o = object.Get();
    return o ? o->rectTransform() : nullptr;
}
}  // namespace

Vec3 ArrowWorldPanel::GetForceDirection() const {
    if (platform::engine::SceneObject* o = ArrowDirectionTransform.Get())
        return o->transform().up().Normalized();
    world().log.Warning("ArrowWorldPanel '{}' has no direction object", gameObject().Path());
    return Vec3::Zero();
}

void ArrowWorldPanel::ChangePullArrowRectY(float size) {
    if (RectTransform* rect = RectOf(pullArrowTransform))
        rect->SetSizeWithCurrentAnchors(1, maxDistance * size);
    platform::render::LineRenderer* line = directionLine.Get();
    if (!line)
        return;
    const bool show = size > 0;
    if (show) {
        // Called every aiming frame: two points set in place, no allocation after the first.
        if (line->positionCount() != 2)
            line->SetPositionCount(2);
        platform::engine::SceneObject* origin = lineOrigin.Get();
        if (!origin)
            origin = ArrowDirectionTransform.Get();
        const Vec3 from = origin ? origin->transform().position() : Vec3::Zero();
        line->useWorldSpace = true;
        line->SetPosition(0, from);
        // With the default lineLength of 1.5, a size of 0.5 puts the second point 0.75 from the
        // first.
        line->SetPosition(1, from + GetForceDirection() * (lineLength * size));
    }
    if (line->enabled() != show)
        line->SetEnabled(show);
}

float ArrowWorldPanel::PullArrowHeight() const {
    RectTransform* rect = RectOf(pullArrowTransform);
    return rect ? rect->rect().height : 0.0f;
}

}  // namespace breakroom::game
