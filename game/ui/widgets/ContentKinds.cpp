/*
 * Makes the progress widgets known to the content system. A Describe overload ties content names
 * to member pointers, for the fields content sets and the operations it may run;
 * RegisterUiWidgetKinds then enters the component kinds in the world's TypeRegistry and the script
 * action through the visual-script library. The overload for a type is picked by its TypeBuilder
 * argument. The strings are the names content is matched against, so they keep the members'
 * spelling even where it is odd.
 */
#include "game/ui/widgets/ContentKinds.h"

#include "game/localization/LocalizationRecords.h"
#include "game/ui/ContentKinds.h"
#include "game/ui/widgets/ActionSetImageFillAmount.h"
#include "game/ui/widgets/BarTweenHelper.h"
#include "game/ui/widgets/SliderImageItemController.h"
#include "game/ui/widgets/SliderImagesManager.h"
#include "game/ui/widgets/UI_BarController.h"
#include "game/ui/widgets/UI_CircleController.h"
#include "game/ui/widgets/UI_RadialSprite.h"
#include "game/ui/widgets/WindowCircularBars.h"
#include "platform/content/TypeRegistry.h"
#include "platform/tween/ContentKinds.h"
#include "platform/ui/ContentKinds.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

// Declaration only: BarTweenHelper's localizationTagId field is of this type, so the overload is
// made known ahead of the descriptions.
void Describe(TypeBuilder<LocalizationTagId>& b);

// uiCircle may stay unset, since Awake then takes the ring on the same object. m_colorPopulated
// has no entry because Awake works it out from the ring and the gradient.
void Describe(TypeBuilder<UI_CircleController>& b) {
    b.Field("uiCircle", &UI_CircleController::uiCircle)
        .Field("f_valueTweenTime", &UI_CircleController::f_valueTweenTime)
        .Field("ColourGradient", &UI_CircleController::ColourGradient)
        .Field("b_ShouldTweenColor", &UI_CircleController::b_ShouldTweenColor)
        .Operation("SetSliderMax", &UI_CircleController::SetSliderMax);
}

// The string repeats the member's spelling, chekMarkEnabledAlpha; changing it here alone would
// stop content saved under that name from matching.
void Describe(TypeBuilder<UI_RadialSprite>& b) {
    b.Field("image", &UI_RadialSprite::image)
        .Field("checkMark", &UI_RadialSprite::checkMark)
        .Field("chekMarkEnabledAlpha", &UI_RadialSprite::chekMarkEnabledAlpha)
        .Operation("EnableCheckMark", &UI_RadialSprite::EnableCheckMark);
}

// The two operations differ in OnCompleted: TurnOff runs it, TurnOffWithoutCallBack does not.
// OnCompleted itself and the CircularBarData are handed over by code at run time and have no
// entry.
void Describe(TypeBuilder<UI_BarController>& b) {
    b.Field("circleController", &UI_BarController::circleController)
        .Field("canvasGroup", &UI_BarController::canvasGroup)
        .Field("offset", &UI_BarController::offset)
        .Field("bUpdateColor", &UI_BarController::bUpdateColor)
        .Field("mCanvas", &UI_BarController::mCanvas)
        .Field("showText", &UI_BarController::showText)
        .Field("radialSprites", &UI_BarController::radialSprites)
        .Operation("TurnOff", &UI_BarController::TurnOff)
        .Operation("TurnOffWithoutCallBack", &UI_BarController::TurnOffWithoutCallBack);
}

// WindowBase is named as the base, so its members are not repeated here.
void Describe(TypeBuilder<WindowCircularBars>& b) {
    b.Base<WindowBase>()
        .Field("minCircleBarQty", &WindowCircularBars::minCircleBarQty)
        .Field("circle", &WindowCircularBars::circle)
        .Operation("PopulatePool", &WindowCircularBars::PopulatePool);
}

// The name is given here because a zone is a value inside BarTweenHelper::zones and is not
// registered below, where the components get their names. enterEvent is registered by code and
// inside follows the sweep, so both stay out.
void Describe(TypeBuilder<SliderZone>& b) {
    b.Name("SliderZone")
        .Field("textToDisplay", &SliderZone::textToDisplay)
        .Field("textColor", &SliderZone::textColor)
        .Field("backgroundColor", &SliderZone::backgroundColor)
        .Field("iconColor", &SliderZone::iconColor)
        .Field("min", &SliderZone::min)
        .Field("max", &SliderZone::max)
        .Field("backgroundSprite", &SliderZone::backgroundSprite)
        .Field("iconSprite", &SliderZone::iconSprite)
        .Field("onInteract", &SliderZone::onInteract);
}

// tweener and the active zone's index are run-time state and have no entry. StartTween, KilTween
// and PauseTween let content drive the sweep, which suits a bar with stopsOnTap false, where taps
// do not stop it.
void Describe(TypeBuilder<BarTweenHelper>& b) {
    b.Field("zones", &BarTweenHelper::zones)
        .Field("sliderManager", &BarTweenHelper::sliderManager)
        .Field("tweenTime", &BarTweenHelper::tweenTime)
        .Field("easeType", &BarTweenHelper::easeType)
        .Field("m_slider", &BarTweenHelper::m_slider)
        .Field("currentValueText", &BarTweenHelper::currentValueText)
        .Field("localizationTagId", &BarTweenHelper::localizationTagId)
        .Field("onClick", &BarTweenHelper::onClick)
        .Field("stopsOnTap", &BarTweenHelper::stopsOnTap)
        .Operation("StartTween", &BarTweenHelper::StartTween)
        .Operation("KilTween", &BarTweenHelper::KilTween)
        .Operation("PauseTween", &BarTweenHelper::PauseTween)
        .Operation("InvokeInteractEvent", &BarTweenHelper::InvokeInteractEvent);
}

// sliderControllers is public but left out: InitializeArray fills it at run time with sections
// that are destroyed again on disable.
void Describe(TypeBuilder<SliderImagesManager>& b) {
    b.Field("sourceSectionTemplate", &SliderImagesManager::sourceSectionTemplate)
        .Operation("DestroyAndNullifyArray", &SliderImagesManager::DestroyAndNullifyArray);
}

// No operation is offered, as Initialize needs the bar's width and a zone, which
// SliderImagesManager passes.
void Describe(TypeBuilder<SliderImageItemController>& b) {
    b.Field("sectionImageBackground", &SliderImageItemController::sectionImageBackground)
        .Field("imageIcon", &SliderImageItemController::imageIcon)
        .Field("displayText", &SliderImageItemController::displayText);
}

void Describe(TypeBuilder<ActionSetImageFillAmount>& b) {
    b.Field("image", &ActionSetImageFillAmount::image)
        .Field("amount", &ActionSetImageFillAmount::amount);
}

// SliderZone and LocalizationTagId are described above but not registered here, being values in
// BarTweenHelper's fields. A new widget needs both a Describe overload and a line here.
void RegisterUiWidgetKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<UI_CircleController>("UI_CircleController");
    kinds.RegisterComponent<UI_RadialSprite>("UI_RadialSprite");
    kinds.RegisterComponent<UI_BarController>("UI_BarController");
    kinds.RegisterComponent<WindowCircularBars>("WindowCircularBars");
    kinds.RegisterComponent<BarTweenHelper>("BarTweenHelper");
    kinds.RegisterComponent<SliderImagesManager>("SliderImagesManager");
    kinds.RegisterComponent<SliderImageItemController>("SliderImageItemController");
    // A script action rather than a component, so it goes through the visual-script registration.
    platform::vscript::RegisterScriptKind<ActionSetImageFillAmount>(world,
                                                                    "ActionSetImageFillAmount");
}

}  // namespace breakroom::game
