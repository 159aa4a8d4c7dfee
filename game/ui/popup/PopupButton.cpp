/*
 * Presets build Settings records, and SetButtonDetails turns one record into the state of the live
 * button objects. That fill also arms the two things that go on afterwards: a countdown that Step
 * runs down and a poll callback that FixedStep asks. The countdown works on the canvas group while
 * the poll works on the button's own interactable flag, so neither overwrites the other's result.
 * A tap gets through only when both allow it.
 */
#include "game/ui/popup/PopupButton.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationTags.h"

#include "game/foundation/Constants.h"
#include "game/foundation/Extensions.h"
#include "game/services/feedback/ButtonsSoundController.h"
#include "game/ui/UIAtlasController.h"
#include "game/ui/popup/RecordHash.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Shadow.h"

namespace breakroom::game {

using platform::engine::Color;

// Compares the same nine fields that GetHashCode folds; a field hashed but not compared here would
// let equal records hash differently. Absent and empty texts count as different, although
// SetButtonDetails passes both on as an empty string.
bool PopupButton::Settings::operator==(const Settings& o) const {
    return useBorder == o.useBorder && useShine == o.useShine && justText == o.justText &&
           spritePositionRight == o.spritePositionRight && text == o.text &&
           spriteName == o.spriteName && enableDelay == o.enableDelay && fontColor == o.fontColor &&
           color == o.color;
}

std::int32_t PopupButton::Settings::GetHashCode() const {
    return recordhash::Fields(useBorder, useShine, justText, spritePositionRight, text, spriteName,
                              enableDelay, fontColor, color);
}

PopupButton::Settings PopupButton::Settings::DisabledDefault() {
    Settings s;
    // The controller is looked up at each tap and a null one is skipped, so a record can be built
    // before any controller exists.
    s.soundAction = [] {
        if (ButtonsSoundController* sound = ButtonsSoundController::Instance())
            sound->PlayButtonSound();
    };
    return s;
}

PopupButton::Settings PopupButton::Settings::DefaultOk() {
    Settings s = DisabledDefault();
    s.text = "button.ok.text";
    return s;
}

PopupButton::Settings PopupButton::Settings::GreyedTexWithDelay() {
    Settings s = DisabledDefault();
    s.justText = true;
    // With justText the graphic is drawn fully transparent, so this grey label is what shows once
    // the two seconds are over.
    s.fontColor = {0.5f, 0.5f, 0.5f, 1};
    s.enableDelay = 2;
    return s;
}

PopupButton::Settings PopupButton::Settings::YellowClaimButtonWithAd() {
    Settings s = DisabledDefault();
    s.useShine = true;
    s.text = std::string(LocalizationTags::ButtonClaimText);
    s.spriteName = "play";
    s.color = Constants::Colors::YellowButton;
    return s;
}

PopupButton::Settings PopupButton::Settings::YellowClaimButton() {
    Settings s = DisabledDefault();
    s.text = std::string(LocalizationTags::ButtonClaimText);
    s.color = Constants::Colors::YellowButton;
    return s;
}

PopupButton::Settings PopupButton::Settings::GreenGet3XButtonWithAd() {
    Settings s = DisabledDefault();
    s.useShine = true;
    s.text = "3X";
    s.spriteName = "play";
    s.color = Constants::Colors::GreenButton;
    return s;
}

PopupButton::Settings PopupButton::Settings::GreenButton() {
    Settings s = DisabledDefault();
    // An empty text is still a present one, so this record is unequal to one whose text was left
    // absent.
    s.text = "";
    s.spriteName = "play";
    s.color = Constants::Colors::GreenButton;
    return s;
}

PopupButton::Settings PopupButton::Settings::BlueButtonWithShine() {
    Settings s = DisabledDefault();
    s.useShine = true;
    s.color = Constants::Colors::BlueButton;
    return s;
}

PopupButton::Settings PopupButton::Settings::BlueButtonWithoutShine() {
    Settings s = DisabledDefault();
    s.color = Constants::Colors::BlueButton;
    return s;
}

void PopupButton::SetCanvasGroupActive(bool active) {
    if (platform::ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = active ? 1.0f : 0.0f;
        g->interactable = active;
        g->blocksRaycasts = active;
    }
}

void PopupButton::UpdateInteractable(bool interactable) {
    if (platform::ui::Button* b = button.Get())
        b->interactable = interactable;
}

// The button keeps the last answer it was given: one that was refused taps stays that way until
// UpdateInteractable or a refill changes it.
void PopupButton::CancelInteractableCheck() {
    _poll = nullptr;
}

void PopupButton::CancelEnableDelay() {
    _delayRemaining = 0;
}

void PopupButton::SetColorToShadowIfPresent(const Settings& settings) {
    platform::ui::Button* b = button.Get();
    platform::ui::Graphic* graphic = b ? b->image() : nullptr;
    // Falls back to any graphic on the button's own object when the button names no image.
    if (!graphic && b)
        graphic = b->gameObject().GetComponent<platform::ui::Graphic>();
    if (!graphic)
        return;
    // Each channel moves a fifth of the way to opaque black: blue (0, 0, 1, 1) gives (0, 0, 0.8,
    // 1), and an alpha of 0.5 would become 0.6.
    if (auto* shadow = graphic->gameObject().GetComponent<platform::ui::Shadow>())
        shadow->effectColor = Color::LerpUnclamped(settings.color, Color{0, 0, 0, 1}, 0.2f);
}

void PopupButton::SetButtonDetails(const Settings& settings) {
    platform::ui::Button* b = button.Get();
    if (!b)
        return;
    // 1-3: interactable and shown; label, colour and the one click handler (the button shows
    // only with an action or a text), then the sound after it.
    b->interactable = true;
    // Undoes the hiding of an enable delay that may still be running; without it, a refill with no
    // delay of its own would leave the button invisible, as the countdown that would have shown it
    // is reset below.
    SetCanvasGroupActive(true);
    Extensions::SetButtonDetails(b, Localize(settings.text.value_or("")), settings.action,
                                 settings.fontColor);
    if (settings.soundAction)
        b->onClick.Add(settings.soundAction);
    // 4-6: scale, icon and its side.
    b->transform().SetLocalScale({1, 1, 1});
    if (platform::ui::Image* icon = image.Get()) {
        // An absent name is looked up as an empty one. When the lookup yields null the icon's
        // object is switched off, and a later fill that finds a sprite switches it on again.
        platform::ui::Sprite* sprite =
            UIAtlasController::SpriteFor(settings.spriteName.value_or(""));
        icon->sprite = sprite;
        icon->gameObject().SetActive(sprite != nullptr);
        if (settings.spritePositionRight)
            icon->transform().SetAsLastSibling();
        else
            icon->transform().SetAsFirstSibling();
    }
    // 7-8: the button's own colour and its shadow.
    platform::ui::Graphic* graphic = b->image();
    if (!graphic)
        graphic = b->gameObject().GetComponent<platform::ui::Graphic>();
    if (graphic)
        graphic->color = settings.justText ? Color{0, 0, 0, 0} : settings.color;
    SetColorToShadowIfPresent(settings);
    // 9: the enable delay of this button only; a refill ends the one under way.
    _delayRemaining = 0;
    if (settings.enableDelay > 0) {
        // Remembers whether the object was left active by the steps above. If it was not, the
        // canvas group stays hidden when the delay ends. The button object itself is not switched
        // off here, only its group.
        _restoreActive = b->gameObject().activeSelf();
        SetCanvasGroupActive(false);
        _delayRemaining = settings.enableDelay;
    }
    // 10: polling; a refill always ends the old polling.
    _poll = settings.UpdateInteractable;
    // Asks once right away, because the flag was set to true above and the button would otherwise
    // accept taps until the next fixed step, whatever the callback says.
    if (_poll)
        FixedStep();
    // 11-12: frame and shine.
    if (platform::engine::SceneObject* frame = border.Get())
        frame->SetActive(settings.useBorder && !settings.justText);
    if (platform::ui::ShineEffect* shine = shiny.Get())
        shine->SetEnabled(settings.useShine);
}

void PopupButton::Step(float deltaTime) {
    if (_delayRemaining <= 0)
        return;
    if (!button.Get()) {
        _delayRemaining = 0;
        return;
    }
    // A delay of 2 with frames of 0.5 goes 1.5, 1, 0.5, 0, so the fourth call restores the button.
    // An overshoot is cut to 0 and not carried over.
    _delayRemaining -= deltaTime;
    if (_delayRemaining <= 0) {
        _delayRemaining = 0;
        SetCanvasGroupActive(_restoreActive);
    }
}

void PopupButton::FixedStep() {
    if (!_poll)
        return;
    // Drops the callback along with the button, so whatever it captured is released too.
    if (!button.Get()) {
        _poll = nullptr;
        return;
    }
    // Copied: the callback may refill this button.
    std::function<bool()> poll = _poll;
    UpdateInteractable(poll());
}

}  // namespace breakroom::game
