/*
 * Sweeps a slider back and forth with a looping tween and tracks which zone its value is in, until
 * a tap or a call stops it. Awake checks the settings, Start launches the tween, and each tween
 * update runs ZoneCheckup, which leads through IsWithin and the zone's enterEvent to OnEnter. That
 * sets _active, the index that later checks and the stop both use. InvokeInteractEvent ends the
 * sweep and fires the active zone's event before onClick.
 */
#include "game/ui/widgets/BarTweenHelper.h"

#include <cmath>

#include "game/localization/LocalizationManager.h"
#include "game/ui/widgets/SliderImagesManager.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenRunner.h"

namespace breakroom::game {

namespace engine = platform::engine;

BarTweenHelper::SliderZone::SliderZone(const SliderZone& other) {
    *this = other;
}

BarTweenHelper::SliderZone& BarTweenHelper::SliderZone::operator=(const SliderZone& other) {
    if (this == &other)
        return *this;
    textToDisplay = other.textToDisplay;
    textColor = other.textColor;
    backgroundColor = other.backgroundColor;
    iconColor = other.iconColor;
    min = other.min;
    max = other.max;
    backgroundSprite = other.backgroundSprite;
    iconSprite = other.iconSprite;
    enterEvent = other.enterEvent;
    // Only persistent calls are carried over; clearing first keeps this zone's old ones from
    // mixing with the copied ones.
    onInteract.ClearPersistent();
    for (const auto& call : other.onInteract.Persistent())
        onInteract.AddPersistent(call);
    inside = other.inside;
    return *this;
}

float BarTweenHelper::SliderZone::SizeRatio() const {
    return std::fabs(max - min);
}

bool BarTweenHelper::SliderZone::IsWithin(float v) {
    // The range is half open, so of zones 0 to 0.5 and 0.5 to 1 only the second claims 0.5; a NaN
    // value fails the test and counts as outside.
    if (!(v >= min && v < max)) {
        inside = false;
        return false;
    }
    // A value that stays in the zone raises enterEvent once; leaving clears the flag, which arms
    // it again.
    if (inside)
        return true;
    if (enterEvent)
        enterEvent(*this);
    inside = true;
    return true;
}

void BarTweenHelper::SliderZone::RegisterEnterEvent(std::function<void(SliderZone&)> callback) {
    enterEvent = std::move(callback);
}

void BarTweenHelper::SliderZone::UnRegisterEnterEvent() {
    enterEvent = [](SliderZone&) {};
}

void BarTweenHelper::Awake() {
    world().Service<platform::tween::TweenRunner>().Init();
    if (!m_slider)
        m_slider = engine::Ref<platform::ui::Slider>(GetComponent<platform::ui::Slider>());
    if (zones.empty()) {
        world().log.Error("BarTweenHelper '{}': it has no zones; the bar is switched off",
                          gameObject().Path());
        SetEnabled(false);
        return;
    }
    // Negated so that NaN is caught along with zero and negative times.
    if (!(tweenTime > 0)) {
        world().log.Warning("BarTweenHelper '{}': tweenTime {} is held to {} s",
                            gameObject().Path(), tweenTime, kMinTweenTime);
        tweenTime = kMinTweenTime;
    }
    _active = 0;
    InitializeSliderManager();
}

void BarTweenHelper::InitializeSliderManager() {
    if (auto* manager = sliderManager.Get())
        manager->InitializeArray(zones);
}

void BarTweenHelper::Start() {
    StartTween();
}

void BarTweenHelper::StartTween() {
    auto* slider = m_slider.Get();
    if (!slider || zones.empty())
        return;
    // A repeated call replaces the running tween instead of adding a second one on the same
    // slider.
    tweener.Kill();
    auto& runner = world().Service<platform::tween::TweenRunner>();
    engine::Ref<platform::ui::Slider> target(slider);
    tweener = runner
                  .To([target] { return target ? target->value : 0.0f; },
                      [target](float v) {
                          if (auto* s = target.Get())
                              s->SetValue(v);
                      },
                      slider->maxValue, tweenTime)
                  .SetEase(easeType)
                  .SetLoops(-1, platform::tween::LoopType::Yoyo)
                  .SetTarget(engine::Ref<engine::Object>(this))
                  .OnUpdate([this] { ZoneCheckup(); });
    for (SliderZone& zone : zones)
        zone.RegisterEnterEvent([this](SliderZone& z) { OnEnter(z); });
}

void BarTweenHelper::KilTween() {
    tweener.Kill();
    tweener = {};
    for (SliderZone& zone : zones)
        zone.UnRegisterEnterEvent();
}

void BarTweenHelper::PauseTween() {
    tweener.TogglePause();
}

void BarTweenHelper::ZoneCheckup() {
    auto* slider = m_slider.Get();
    if (!slider || zones.empty())
        return;
    const float value = slider->value;
    // Asking the active zone first also clears its inside flag once the value has left; the loop
    // then looks for the new one. In a gap between zones _active keeps the last zone entered.
    if (zones[_active].IsWithin(value))
        return;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (i != _active)
            zones[i].IsWithin(value);
    }
}

void BarTweenHelper::OnEnter(SliderZone& zone) {
    // The index comes from the address, so `zone` must be an element of `zones`, not a copy.
    _active = static_cast<std::size_t>(&zone - zones.data());
    ShowZone(zone);
}

void BarTweenHelper::ShowZone(const SliderZone& zone) {
    auto* label = currentValueText.Get();
    if (!label)
        return;
    label->text =
        localizationTagId.tagId.empty()
            ? zone.textToDisplay
            : LocalizeFormat(localizationTagId.tagId, {FormatArgument(zone.textToDisplay)});
}

BarTweenHelper::SliderZone* BarTweenHelper::activeZone() {
    return zones.empty() ? nullptr : &zones[_active];
}

bool BarTweenHelper::Tapped() const {
    const auto& input = world().Service<platform::input::Input>();
    if (input.GetMouseButtonDown(0))
        return true;
    // Touch 0 counts only while its phase is Began, so a held finger is not a new tap.
    return input.touchCount() > 0 && input.GetTouch(0).phase == platform::input::TouchPhase::Began;
}

void BarTweenHelper::Update() {
    if (stopsOnTap && Tapped())
        InvokeInteractEvent();
}

void BarTweenHelper::InvokeInteractEvent() {
    // Stopped first, so the tween no longer moves the slider or _active when the handlers run.
    KilTween();
    if (SliderZone* zone = activeZone()) {
        zone->onInteract.Invoke();
        ShowZone(*zone);
    }
    onClick.Invoke();
}

}  // namespace breakroom::game
