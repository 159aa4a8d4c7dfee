/*
 * Paints the row of step pictures around one index, `_currentStepIndex`. SetSequence puts it back
 * to 0, OnCurrentStepChanged paints the picture it points at, and OnCurrentStepCompleted marks
 * that picture and moves it on. The calls must therefore come in that order: completing a step
 * before the next one is shown, or the new step overwrites the old picture.
 */
#include "game/minigames/bomb/BombSequenceUIController.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"

namespace breakroom::game {

using namespace platform;

void BombSequenceUIController::SetSequence(std::int32_t qty) {
    for (std::size_t i = 0; i < sequenceImages.size(); ++i) {
        ui::Image* image = sequenceImages[i].Get();
        if (!image)
            continue;
        // The slot is the picture's grandparent; a picture placed higher shows itself.
        engine::Transform* slot = &image->transform();
        // Climbs at most two levels and stops early at an object with no parent.
        for (int up = 0; up < 2 && slot->parent(); ++up)
            slot = slot->parent();
        // With 7 pictures and a quantity of 3, slots 0 to 2 show and 3 to 6 hide; 0 or less hides
        // them all.
        slot->gameObject().SetActive(static_cast<std::int32_t>(i) < qty);
        if (useHiddenStepSprite)
            image->sprite = hiddenStepSprite;
        image->color = engine::Color::White();
    }
    _currentStepIndex = 0;
}

void BombSequenceUIController::SetSequence(std::int32_t qty, ui::Sprite* hiddenSprite,
                                           bool useHiddenSprite) {
    // Both settings are stored first because the reset below reads them.
    SetHiddenStepSprite(hiddenSprite);
    useHiddenStepSprite = useHiddenSprite;
    SetSequence(qty);
}

void BombSequenceUIController::SetHiddenStepSprite(ui::Sprite* sprite) {
    hiddenStepSprite = engine::Ref<ui::Sprite>(sprite);
}

ui::Image* BombSequenceUIController::CurrentImage() const {
    if (_currentStepIndex < 0 ||
        static_cast<std::size_t>(_currentStepIndex) >= sequenceImages.size())
        return nullptr;
    return sequenceImages[static_cast<std::size_t>(_currentStepIndex)].Get();
}

void BombSequenceUIController::OnCurrentStepChanged(const BombSequenceStep& step) {
    if (ui::Image* image = CurrentImage()) {
        image->color = step.color;
        image->sprite = step.sprite;
    }
}

void BombSequenceUIController::OnCurrentStepCompleted() {
    if (static_cast<std::size_t>(_currentStepIndex) >= sequenceImages.size())
        return;
    if (ui::Image* image = CurrentImage()) {
        image->sprite = completedStepSprite;
        image->color = completedColor;
        tween::PunchScale(image->transform(), {kPunchStrength, kPunchStrength, kPunchStrength},
                          kPunchSeconds, kPunchVibrato, kPunchElasticity);
    }
    // Moves on even when this entry has no picture, so later steps keep their own slots.
    ++_currentStepIndex;
}

void BombSequenceUIController::OnDestroy() {
    // Punches still running end with the row.
    for (const auto& ref : sequenceImages) {
        if (ui::Image* image = ref.Get())
            tween::RunnerOf(image->transform()).Kill(image->gameObject());
    }
}

}  // namespace breakroom::game
