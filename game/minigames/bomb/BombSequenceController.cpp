/*
 * Draws a random sequence and judges inputs against its front step, which is erased when done, so
 * `_steps` holds just what is left. Drawing does not arm: SetActive(true) starts the judging and
 * the first hint, and each right input hints the next step until the sequence is empty. Two tweens
 * carry a hint, one turning the bomb and one driving the outline width, and both are replaced by
 * the next hint.
 */
#include "game/minigames/bomb/BombSequenceController.h"

#include <algorithm>

#include "game/foundation/RandomSelection.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderProperty.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenShortcuts.h"

namespace breakroom::game {

using namespace platform;

namespace {
int OutlineWidthId() {
    static const int id = render::ShaderProperty::ToID("_OutlineWidth");
    return id;
}
}  // namespace

void BombSequenceController::Awake() {
    _steps.reserve(bombSequenceSteps.size());
}

void BombSequenceController::OnEnable() {
    UpdateBombSequenceSteps();
}

void BombSequenceController::OnDestroy() {
    _rotate.Kill();
    StopFlash();
}

void BombSequenceController::UpdateBombSequenceSteps() {
    // Shuffles the pool in place, so its earlier order is lost; taking steps from the front then
    // repeats one just when the pool itself lists it twice.
    Shuffle(bombSequenceSteps, world().random);
    _steps.clear();
    // A negative quantity becomes 0 before the cast, which would otherwise turn it into a huge
    // count. With a pool of 7, a quantity of 5 draws 5 and 9 draws 7.
    const std::size_t qty =
        std::min(bombSequenceSteps.size(), static_cast<std::size_t>(std::max(sequencesQty, 0)));
    _steps.insert(_steps.end(), bombSequenceSteps.begin(),
                  bombSequenceSteps.begin() + static_cast<std::ptrdiff_t>(qty));
    // Each drawn part gets its own material, with its outline width, now rather than at its
    // first hint, so that hinting during play allocates nothing.
    for (const BombSequenceStep& step : _steps) {
        engine::SceneObject* part = step.transform.Get();
        auto* renderer = part ? part->GetComponent<render::MeshRenderer>() : nullptr;
        if (render::Material* own = renderer ? renderer->material() : nullptr)
            own->SetFloat(OutlineWidthId(), own->GetFloat(OutlineWidthId()));
    }
    // The count goes out before the first step, so a listener that resets itself on the count does
    // not wipe the step it was just shown.
    OnBombSequenceCreated.Invoke(static_cast<std::int32_t>(_steps.size()));
    if (!_steps.empty())
        OnCurrentStepChanged.Invoke(_steps.front());
}

void BombSequenceController::SetActive(bool active) {
    _active = active;
    if (active)
        Hint();
}

void BombSequenceController::ValidateSequence(std::int32_t sequence) {
    if (!_active || _steps.empty())
        return;
    if (sequence == static_cast<std::int32_t>(_steps.front().sequence)) {
        // Erased before the events, so listeners see the steps that remain.
        _steps.erase(_steps.begin());
        OnRightSequence.Invoke();
        if (!_steps.empty()) {
            OnCurrentStepChanged.Invoke(_steps.front());
            Hint();
        } else {
            _active = false;
            StopFlash();
            OnBombDiffused.Invoke();
        }
        return;
    }
    _active = false;
    StopFlash();
    OnBombExplode.Invoke();
}

void BombSequenceController::Hint() {
    if (_steps.empty())
        return;
    const BombSequenceStep& step = _steps.front();
    if (engine::SceneObject* bomb = bombTransform.Get()) {
        _rotate.Kill();
        _rotate = tween::LocalRotate(bomb->transform(), step.rotation, kRotateSeconds);
    }
    // Must run before the width is read below: hinting the same part again in mid-flash would
    // otherwise store a raised width as its resting one.
    StopFlash();
    engine::SceneObject* part = step.transform.Get();
    auto* renderer = part ? part->GetComponent<render::MeshRenderer>() : nullptr;
    render::Material* material = renderer ? renderer->material() : nullptr;
    if (!material)
        return;
    _flashMaterial = material;
    _flashPart = step.transform;
    _flashFrom = material->GetFloat(OutlineWidthId());
    // The curve shapes the flash itself, so the tween runs linearly through 0..1.
    _flash = world()
                 .Service<tween::TweenRunner>()
                 .Value(0.0f, 1.0f, duration, [this](float t) { FlashStep(t); })
                 .SetEase(tween::Ease::Linear)
                 .SetTarget(engine::Ref<engine::Object>(this));
}

void BombSequenceController::FlashStep(float t) {
    // The part (and with it its own material) may have gone while the flash ran.
    if (!_flashMaterial || !_flashPart)
        return;
    const float k = hintingFlashAnimationCurve.Evaluate(t);
    // From a resting width of 0.01 toward 0.05, a curve value of 0.5 gives 0.03, and 0 gives the
    // resting width.
    _flashMaterial->SetFloat(OutlineWidthId(), _flashFrom + (hintingWidth - _flashFrom) * k);
}

void BombSequenceController::StopFlash() {
    if (_flash.IsActive()) {
        _flash.Kill();
        if (_flashMaterial && _flashPart)
            _flashMaterial->SetFloat(OutlineWidthId(), _flashFrom);
    }
    _flash = {};
    _flashMaterial = nullptr;
    _flashPart.Reset();
}

}  // namespace breakroom::game
