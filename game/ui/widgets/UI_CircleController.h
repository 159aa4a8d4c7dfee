#pragma once
// UI_CircleController: draws a circular bar's ring (a RingGraphic): its filled share and the
// colour of the filled part, from a gradient over 0 to 1.
//
// Colouring through the gradient needs a ring and a gradient of more than one colour key
// (otherwise it is logged and nothing changes), and it happens only when b_ShouldTweenColor is
// off. Without a ring (none set, none on the object; logged at creation) every call does
// nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/ui/RingGraphic.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

class UI_CircleController : public platform::engine::Component {
public:
    static constexpr float kMinTweenTime = 0.09f;
    static constexpr float kMaxTweenTime = 0.9f;

    // Editor-set fields.
    platform::engine::Ref<platform::ui::RingGraphic> uiCircle;  // the one on this object if unset
    float f_valueTweenTime = 0.32f;
    platform::engine::Gradient ColourGradient;
    bool b_ShouldTweenColor = true;

    float TweenAnimationTime() const { return f_valueTweenTime; }
    // Held to 0.09..0.9 seconds (a value that is not a number is refused).
    void SetTweenAnimationTime(float seconds);

    void SetCircleSprite(platform::ui::Sprite* sprite);
    // Fill 1 when `endsOnZero`, else 0.
    void ResetSlider(bool endsOnZero, bool shouldTween);
    void SetSliderMax();
    // Sets the fill when `shouldTween` is false and the fill differs; with `shouldTween` nothing.
    void UpdateSliderValue(float fill, bool shouldTween);
    // Sets the fill directly.
    void UpdateVal(float fill);
    void UpdateSliderColor(platform::engine::Color color);
    void UpdateCircleColorGradient(float key);
    // Sets the filled part's colour without any test.
    void OnUpdate(platform::engine::Color color);

    // The ring's fill now (0 without a ring).
    float Fill() const;
    bool ColorPopulated() const { return m_colorPopulated; }

protected:
    void Awake() override;

private:
    // The checks both colour operations make; false when the colour must stay.
    bool MayColor();

    bool m_colorPopulated = false;
};

}  // namespace breakroom::game
