#pragma once
// Ready-made tweens of the things games animate most: a transform's position, a rectangle's
// anchored position, a local scale and a rotation, punches of position and scale, and thin
// forms for a canvas group's opacity and a material's colour and float properties. Each is
// a TweenRunner tween of the object's world, tied to the object (SetTarget), so it is killed
// without completing when the object is destroyed, and the runner's Kill and Complete by
// target reach it:
//
//   tween::LocalMove(icon.transform(), {0, 40, 0}, 0.25f).SetEase(Ease::InSine);
//   tween::PunchScale(heart.transform(), {0.6f, 0.6f, 0.6f}, 0.35f, 10, 1)
//       .OnComplete([&] { heart.SetActive(false); });
//   tween::RunnerOf(bubble.transform()).Complete(bubble);  // finish its scale tweens at once
//
// Start values are read when a tween starts (after its delay). Durations are seconds.

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"

namespace breakroom::platform::tween {

// The tween runner of the world the transform's object lives in.
TweenRunner& RunnerOf(const engine::Transform& transform);

// World position to `end`; with `snapping` rounded to whole units.
Tween Move(engine::Transform& transform, engine::Vec3 end, float duration, bool snapping = false);
// Local position (relative to the parent) to `end`.
Tween LocalMove(engine::Transform& transform, engine::Vec3 end, float duration,
                bool snapping = false);
// Anchored position of a rectangle to `end`.
Tween AnchorPos(engine::RectTransform& rect, engine::Vec2 end, float duration,
                bool snapping = false);
// Local scale to `end`, or to the same `end` on every axis.
Tween Scale(engine::Transform& transform, engine::Vec3 end, float duration);
Tween Scale(engine::Transform& transform, float end, float duration);
// World rotation to the Euler angles `endDegrees` (or to `end`), along the shorter arc.
Tween Rotate(engine::Transform& transform, engine::Vec3 endDegrees, float duration);
Tween Rotate(engine::Transform& transform, engine::Quat end, float duration);
// Local rotation to the Euler angles `endDegrees`, along the shorter arc.
Tween LocalRotate(engine::Transform& transform, engine::Vec3 endDegrees, float duration);

// Punches of the local position, the local scale or a rectangle's anchored position: swings
// around the present value by up to `punch` (see TweenRunner::Punch and PunchWave), ending
// exactly on it. vibrato: oscillations over the punch (at least 1); elasticity: 0..1.
Tween PunchPosition(engine::Transform& transform, engine::Vec3 punch, float duration,
                    int vibrato = 10, float elasticity = 1);
Tween PunchScale(engine::Transform& transform, engine::Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
Tween PunchAnchorPos(engine::RectTransform& rect, engine::Vec2 punch, float duration,
                     int vibrato = 10, float elasticity = 1);

// A component with an opacity from 0 to 1: alpha() and SetAlpha(float), as canvas groups have.
template <typename G>
concept AlphaComponent = std::derived_from<G, engine::Component> && requires(G& g, float a) {
    { g.alpha() } -> std::convertible_to<float>;
    g.SetAlpha(a);
};

// Opacity of a canvas group (any AlphaComponent) to `end`, tied to the component.
template <AlphaComponent G>
Tween Fade(G& group, float end, float duration) {
    G* g = &group;
    return group.world()
        .template Service<TweenRunner>()
        .To([g]() -> float { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, end, duration)
        .SetTarget(engine::Ref<engine::Object>(g));
}

// A component whose opacity is a plain field `alpha` (0 to 1), as the interface's canvas group.
template <typename G>
concept AlphaField =
    std::derived_from<G, engine::Component> && !AlphaComponent<G> && requires(G & g) {
    { g.alpha } -> std::convertible_to<float>;
};

template <AlphaField G>
Tween Fade(G& group, float end, float duration) {
    G* g = &group;
    auto& runner = group.world().template Service<TweenRunner>();
    if constexpr (std::same_as<std::remove_cvref_t<decltype(g->alpha)>, float>) {
        // A plain float field takes the pointer form.
        return runner.To(&g->alpha, end, duration).SetTarget(engine::Ref<engine::Object>(g));
    } else {
        return runner
            .To([g]() -> float { return g->alpha; }, [g](float a) { g->alpha = a; }, end, duration)
            .SetTarget(engine::Ref<engine::Object>(g));
    }
}

// An object with colour and float properties named by a key (a name or an id): GetColor(key),
// SetColor(key, colour), GetFloat(key), SetFloat(key, value), as materials have.
template <typename M, typename Key>
concept ColorProperties = std::derived_from<M, engine::Object> && requires(M& m, Key k) {
    { m.GetColor(k) } -> std::convertible_to<engine::Color>;
    m.SetColor(k, engine::Color{});
};
template <typename M, typename Key>
concept FloatProperties = std::derived_from<M, engine::Object> && requires(M& m, Key k) {
    { m.GetFloat(k) } -> std::convertible_to<float>;
    m.SetFloat(k, 0.0f);
};

// A material's colour property `key` to `end`, tied to the material.
template <typename M, typename Key>
requires ColorProperties<M, Key> Tween MaterialColor(TweenRunner& runner, M& material, Key key,
                                                     engine::Color end, float duration) {
    M* m = &material;
    return runner
        .To([m, key]() -> engine::Color { return m->GetColor(key); },
            [m, key](engine::Color c) { m->SetColor(key, c); }, end, duration)
        .SetTarget(engine::Ref<engine::Object>(m));
}

// A material's float property `key` to `end`, tied to the material.
template <typename M, typename Key>
requires FloatProperties<M, Key> Tween MaterialFloat(TweenRunner& runner, M& material, Key key,
                                                     float end, float duration) {
    M* m = &material;
    return runner
        .To([m, key]() -> float { return m->GetFloat(key); },
            [m, key](float v) { m->SetFloat(key, v); }, end, duration)
        .SetTarget(engine::Ref<engine::Object>(m));
}

}  // namespace breakroom::platform::tween
