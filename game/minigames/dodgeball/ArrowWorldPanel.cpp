#include "game/minigames/dodgeball/ArrowWorldPanel.h"

#include "platform/engine/World.h"

namespace breakroom::game {

using platform::engine::RectTransform;
using platform::engine::Vec3;

namespace {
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
}

float ArrowWorldPanel::PullArrowHeight() const {
    RectTransform* rect = RectOf(pullArrowTransform);
    return rect ? rect->rect().height : 0.0f;
}

}  // namespace breakroom::game
