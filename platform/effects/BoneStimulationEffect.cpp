/*
 * Scales an object by a damped sine of the time since the jiggle began, worked out afresh from the
 * clock and the rest scale so that no error builds up. OnEnable captures the target and its rest
 * scale, which Update's rescaling depends on. OnDisable puts that scale back.
 */
#include "platform/effects/BoneStimulationEffect.h"

#include <algorithm>
#include <cmath>

namespace breakroom::platform::effects {

namespace {
// A swing larger than the object itself would turn it inside out.
constexpr float kMinStretch = 0.1f;
}  // namespace

engine::Transform* BoneStimulationEffect::Target() const {
    engine::SceneObject* t = target.Get();
    return t ? &t->transform() : &transform();
}

float BoneStimulationEffect::stretch() const {
    if (!isActiveAndEnabled())
        return 1;
    // With the defaults, a quarter wobble in (t = 1/24 s) the swing is 0.15 * exp(-4/24) * 1,
    // about 0.127, so the stretch is 1.127.
    float swing =
        amplitude * std::exp(-damping * _time) * std::sin(2 * engine::kPi * frequency * _time);
    return std::max(1 + swing, kMinStretch);
}

void BoneStimulationEffect::OnEnable() {
    engine::Transform* t = Target();
    // Held apart from `target`, so that reassigning that field while enabled cannot put this rest
    // scale on another object.
    _jiggling = engine::Ref<engine::SceneObject>(t->gameObject());
    _restScale = t->localScale();
    _time = 0;
    ApplyScale();
}

void BoneStimulationEffect::OnDisable() {
    if (engine::SceneObject* o = _jiggling.Get())
        o->transform().SetLocalScale(_restScale);
    _jiggling.Reset();
}

void BoneStimulationEffect::Update() {
    const engine::Time& time = world().time;
    _time += ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
    ApplyScale();
}

void BoneStimulationEffect::ApplyScale() {
    engine::SceneObject* o = _jiggling.Get();
    if (!o)
        return;
    float s = stretch();
    // Stretching along up and narrowing across by the square root keeps the volume.
    float across = 1 / std::sqrt(s);
    o->transform().SetLocalScale(engine::Vec3::Scale(_restScale, {across, s, across}));
}

}  // namespace breakroom::platform::effects
