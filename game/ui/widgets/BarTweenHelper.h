#pragma once
// BarTweenHelper: the timing bar of minigames. From its first frame the slider's value sweeps
// from where it is to the slider's maximum and back, forever, across coloured zones; the first
// tap (a press of the primary mouse button or a finger's first touch) stops it for good and
// reports the zone the value was in: that zone's onInteract, then onClick. Later taps report
// the same zone again. With `stopsOnTap` false taps are left alone and the bar only shows
// the sweep (the bomb's fuse, whose sweep a game starts and stops itself). The label shows the
// zone the value is in through a format ({0}: the zone's text).
//
// A zone holds the values v with min <= v < max; the slider's maximum itself belongs to no
// zone, so at the very top the bar still reports the zone it was last in. A bar without zones
// is logged and switched off. A sweep time of 0 or less (or not a number) is held to
// kMinTweenTime, so the back-and-forth never turns within one frame. The sweep is tied to the
// bar's object and dies with it.

#include <functional>
#include <string>
#include <vector>

#include "game/localization/LocalizationRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::game {

class SliderImagesManager;

class BarTweenHelper : public platform::engine::Component {
public:
    static constexpr float kMinTweenTime = 0.05f;

    class SliderZone {
    public:
        std::string textToDisplay;
        platform::engine::Color textColor = platform::engine::Color::White();
        platform::engine::Color backgroundColor = platform::engine::Color::White();
        platform::engine::Color iconColor = platform::engine::Color::White();
        float min = 0;
        float max = 0;
        platform::engine::Ref<platform::ui::Sprite> backgroundSprite;
        platform::engine::Ref<platform::ui::Sprite> iconSprite;
        // Run when the value enters the zone; one callback at a time, a no-op until registered.
        std::function<void(SliderZone&)> enterEvent = [](SliderZone&) {};
        platform::engine::WiredEvent<> onInteract;
        bool inside = false;

        SliderZone() = default;
        // Copies keep the zone's content calls; listeners added by code stay with the original.
        SliderZone(const SliderZone& other);
        SliderZone& operator=(const SliderZone& other);

        float SizeRatio() const;
        // Whether min <= v < max; entering the zone runs the enter callback once.
        bool IsWithin(float v);
        void RegisterEnterEvent(std::function<void(SliderZone&)> callback);
        void UnRegisterEnterEvent();

        platform::engine::Color BackgroundColor() const { return backgroundColor; }
        const std::string& TextToDisplay() const { return textToDisplay; }
        bool Inside() const { return inside; }
        platform::engine::Color TextColor() const { return textColor; }
        platform::ui::Sprite* IconSprite() const { return iconSprite.Get(); }
        platform::ui::Sprite* BackgroundSprite() const { return backgroundSprite.Get(); }
        platform::engine::Color IconColor() const { return iconColor; }
    };

    // Editor-set fields.
    std::vector<SliderZone> zones;
    platform::engine::Ref<SliderImagesManager> sliderManager;
    float tweenTime = 1;
    platform::tween::Ease easeType = platform::tween::Ease::Linear;
    platform::engine::Ref<platform::ui::Slider> m_slider;  // this object's if unset
    platform::engine::Ref<platform::ui::TextGraphic> currentValueText;
    LocalizationTagId localizationTagId;
    platform::engine::WiredEvent<> onClick;
    bool stopsOnTap = true;

    void StartTween();
    void KilTween();
    void PauseTween();
    void InvokeInteractEvent();
    void ZoneCheckup();
    void OnEnter(SliderZone& zone);
    void InitializeSliderManager();

    // The zone the value is in (the last one entered); nullptr without zones.
    SliderZone* activeZone();
    bool IsSweeping() const { return tweener.IsActive(); }
    bool IsPaused() const { return tweener.IsPaused(); }

    platform::tween::Tween tweener;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowZone(const SliderZone& zone);
    bool Tapped() const;

    std::size_t _active = 0;
};

using SliderZone = BarTweenHelper::SliderZone;

}  // namespace breakroom::game
