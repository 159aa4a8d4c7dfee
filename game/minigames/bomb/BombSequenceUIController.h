#pragma once
// BombSequenceUIController: the row of step pictures. SetSequence shows one slot per step of
// the drawn sequence (each picture sits two levels below the object that shows or hides its
// slot) and resets them; the current step's picture then takes the step's sprite and tint,
// and a completed step's picture takes the completed sprite and tint with a punch of its
// scale, moving the current picture on. Calls past the last picture are ignored.

#include <cstdint>
#include <vector>

#include "game/minigames/bomb/BombSequenceStep.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"

namespace breakroom::platform::ui {
class Image;
}

namespace breakroom::game {

class BombSequenceUIController : public platform::engine::Component {
public:
    // The punch a completed step's picture gets.
    static constexpr float kPunchStrength = 1;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr int kPunchVibrato = 8;
    static constexpr float kPunchElasticity = 1;

    // One picture per possible step, left to right.
    std::vector<platform::engine::Ref<platform::ui::Image>> sequenceImages;
    platform::engine::Ref<platform::ui::Sprite> hiddenStepSprite;
    platform::engine::Ref<platform::ui::Sprite> completedStepSprite;
    platform::engine::Color completedColor = platform::engine::Color::White();
    bool useHiddenStepSprite = true;

    void SetSequence(std::int32_t qty);
    void SetSequence(std::int32_t qty, platform::ui::Sprite* hiddenSprite, bool useHiddenSprite);
    void OnCurrentStepChanged(const BombSequenceStep& step);
    void OnCurrentStepCompleted();
    void SetHiddenStepSprite(platform::ui::Sprite* sprite);
    void SetUseHiddenStepSprite(bool use) { useHiddenStepSprite = use; }

    std::int32_t CurrentStepIndex() const { return _currentStepIndex; }

protected:
    void OnDestroy() override;

private:
    platform::ui::Image* CurrentImage() const;

    std::int32_t _currentStepIndex = 0;
};

}  // namespace breakroom::game
