#pragma once
// BombSequenceController: the secret order in which the bomb's parts must be worked. Each time
// it is enabled it draws a new sequence from its pool of steps (shuffled, then the first
// `sequencesQty`), reports the count and the first step, and waits to be armed. While armed
// (`Active`), every input is judged against the current step: the right part completes the
// step and hints the next one, or defuses the bomb after the last; any other part explodes it.
//
// The hint turns the bomb to face the current part (0.5 s, the shorter way) and flashes the
// part's outline: its renderer's own material's "_OutlineWidth" moves from its resting value
// toward `hintingWidth` over `duration` seconds along `hintingFlashAnimationCurve` (a curve
// that rises and falls flashes once). A hint that starts while another flash runs puts the
// earlier part back to its resting width first. Hint tweens end with this component.
//
// The flag is cleared before OnBombDiffused or OnBombExplode is raised, so a listener may arm
// the bomb again from inside them. An empty pool or a quantity of 0 draws an empty sequence:
// it reports 0 steps and there is nothing to show, hint or judge.

#include <cstdint>
#include <vector>

#include "game/minigames/bomb/BombSequenceStep.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"

namespace breakroom::platform::render {
class Material;
}

namespace breakroom::game {

class BombSequenceController : public platform::engine::Component {
public:
    static constexpr float kRotateSeconds = 0.5f;

    std::int32_t sequencesQty = 5;
    // Every step this bomb can ask for.
    std::vector<BombSequenceStep> bombSequenceSteps;
    platform::engine::Ref<platform::engine::SceneObject> bombTransform;
    platform::engine::AnimationCurve hintingFlashAnimationCurve{{0, 0}, {0.5f, 1}, {1, 0}};
    float hintingWidth = 0.05f;
    float duration = 2;

    platform::engine::WiredEvent<std::int32_t> OnBombSequenceCreated;
    platform::engine::WiredEvent<BombSequenceStep> OnCurrentStepChanged;
    platform::engine::WiredEvent<> OnRightSequence;
    platform::engine::WiredEvent<> OnBombDiffused;
    platform::engine::WiredEvent<> OnBombExplode;

    // The steps still to do, the current one first.
    const std::vector<BombSequenceStep>& BombSequenceSteps() const { return _steps; }
    bool Active() const { return _active; }
    // True also hints the current step (again, when already armed); false only disarms.
    void SetActive(bool active);

    // Draws a new sequence (also done whenever the component is enabled).
    void UpdateBombSequenceSteps();
    // One input: a part of the bomb (a Sequence value). Ignored unless armed with steps left.
    void ValidateSequence(std::int32_t sequence);

    // The flash running now, for tests and tools.
    platform::tween::Tween FlashTween() const { return _flash; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Hint();
    void StopFlash();
    void FlashStep(float t);

    std::vector<BombSequenceStep> _steps;
    bool _active = false;
    platform::tween::Tween _rotate;
    platform::tween::Tween _flash;
    platform::render::Material* _flashMaterial = nullptr;
    platform::engine::Ref<platform::engine::SceneObject> _flashPart;
    float _flashFrom = 0;
};

}  // namespace breakroom::game
