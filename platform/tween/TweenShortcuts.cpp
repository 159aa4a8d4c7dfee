/*
 * Builds tweens from a getter and a setter over one property and hands them to the TweenRunner of
 * the object's world. The getter supplies the start value once the tween starts, and the setter
 * then writes the blended or punched values. Both hold a raw pointer, so the SetTarget call that
 * closes each chain must stay: it ends the tween when the object goes.
 */
#include "platform/tween/TweenShortcuts.h"

#include "platform/engine/World.h"

namespace breakroom::platform::tween {

using engine::Quat;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// The target is the scene object, not its transform, so the runner's Kill and Complete need the
// object to reach these tweens.
engine::Ref<engine::Object> TargetOf(const Transform& t) {
    return engine::Ref<engine::Object>(&t.gameObject());
}

}  // namespace

TweenRunner& RunnerOf(const Transform& transform) {
    return transform.gameObject().world().Service<TweenRunner>();
}

// Snapping rounds the last value too: an end of 10.4 on an axis lands on 10.
Tween Move(Transform& transform, Vec3 end, float duration, bool snapping) {
    Transform* t = &transform;
    return RunnerOf(transform)
        .To([t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, end, duration)
        .SetSnapping(snapping)
        .SetTarget(TargetOf(transform));
}

Tween LocalMove(Transform& transform, Vec3 end, float duration, bool snapping) {
    Transform* t = &transform;
    return RunnerOf(transform)
        .To([t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, end,
            duration)
        .SetSnapping(snapping)
        .SetTarget(TargetOf(transform));
}

Tween AnchorPos(RectTransform& rect, Vec2 end, float duration, bool snapping) {
    RectTransform* r = &rect;
    return RunnerOf(rect)
        .To([r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, end,
            duration)
        .SetSnapping(snapping)
        .SetTarget(TargetOf(rect));
}

Tween Scale(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return RunnerOf(transform)
        .To([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, end, duration)
        .SetTarget(TargetOf(transform));
}

Tween Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vec3{end, end, end}, duration);
}

Tween Rotate(Transform& transform, Quat end, float duration) {
    Transform* t = &transform;
    return RunnerOf(transform)
        .To([t] { return t->rotation(); }, [t](Quat q) { t->SetRotation(q); }, end, duration)
        .SetTarget(TargetOf(transform));
}

// The angles become a quaternion before the blend, so whole turns are lost: from no rotation, 270
// degrees about one axis turns 90 the other way, and 360 does not visibly turn.
Tween Rotate(Transform& transform, Vec3 endDegrees, float duration) {
    return Rotate(transform, Quat::Euler(endDegrees), duration);
}

Tween LocalRotate(Transform& transform, Vec3 endDegrees, float duration) {
    Transform* t = &transform;
    return RunnerOf(transform)
        .To([t] { return t->localRotation(); }, [t](Quat q) { t->SetLocalRotation(q); },
            Quat::Euler(endDegrees), duration)
        .SetTarget(TargetOf(transform));
}

// The swing centres on the local position read at the start. A punch started while another holds
// the position 3 units off swings around that displaced value and ends on it.
Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato,
                    float elasticity) {
    Transform* t = &transform;
    return RunnerOf(transform)
        .Punch([t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, punch,
               duration, vibrato, elasticity)
        .SetTarget(TargetOf(transform));
}

// The punch is added to the scale, not multiplied: 0.6 on a scale of 2 reaches at most 2.6.
Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return RunnerOf(transform)
        .Punch([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, punch,
               duration, vibrato, elasticity)
        .SetTarget(TargetOf(transform));
}

Tween PunchAnchorPos(RectTransform& rect, Vec2 punch, float duration, int vibrato,
                     float elasticity) {
    RectTransform* r = &rect;
    return RunnerOf(rect)
        .Punch([r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); },
               punch, duration, vibrato, elasticity)
        .SetTarget(TargetOf(rect));
}

}  // namespace breakroom::platform::tween
