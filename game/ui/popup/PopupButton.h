#pragma once
// PopupButton: one action button of the popup (label, icon, frame, shine), filled from a
// Settings record, with an optional enable delay (the button is invisible and inert for that
// long after being filled) and optional polling of whether it accepts taps.
//
// The delay and the polling belong to this button alone: filling it again ends both and
// starts what the new settings ask for, and a button whose objects are gone stops both. They
// advance when the button's owner calls Step(deltaTime) each frame (scaled seconds) and
// FixedStep() each fixed step; WindowPopup does so for its three buttons.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShineEffect.h"

namespace breakroom::game {

class PopupButton {
public:
    struct Settings {
        bool useBorder = false;
        bool useShine = false;
        bool justText = false;
        bool spritePositionRight = false;
        std::optional<std::string> text;
        std::optional<std::string> spriteName;
        float enableDelay = 0;  // seconds; 0: at once
        platform::engine::Color fontColor = platform::engine::Color::White();
        std::function<void()> action;
        // Runs after `action` on every tap; the presets play the button sound.
        std::function<void()> soundAction;
        platform::engine::Color color{0, 0, 1, 1};
        // When set, asked every fixed step whether the button accepts taps.
        std::function<bool()> UpdateInteractable;

        // Every field but the three callbacks.
        bool operator==(const Settings& o) const;
        std::int32_t GetHashCode() const;

        // All flags off, no text or picture, no delay, white label, blue, the button sound.
        static Settings DisabledDefault();
        static Settings DefaultOk();
        static Settings GreyedTexWithDelay();
        static Settings YellowClaimButtonWithAd();
        static Settings YellowClaimButton();
        static Settings GreenGet3XButtonWithAd();
        static Settings GreenButton();
        static Settings BlueButtonWithShine();
        static Settings BlueButtonWithoutShine();
    };

    // Editor-set references (border, shiny and the button's graphic are optional).
    platform::engine::Ref<platform::ui::Button> button;
    platform::engine::Ref<platform::ui::Image> image;
    platform::engine::Ref<platform::engine::SceneObject> border;
    platform::engine::Ref<platform::ui::ShineEffect> shiny;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;

    void SetButtonDetails(const Settings& settings);
    void UpdateInteractable(bool interactable);
    // Stops the polling (the enable delay goes on).
    void CancelInteractableCheck();
    // Stops the enable delay where it is (the button keeps its present visibility).
    void CancelEnableDelay();
    // Opacity 1 or 0; interactable and blocking input as `active`.
    void SetCanvasGroupActive(bool active);
    // The graphic's drop shadow, when it has one, in the colour 20 % towards black.
    void SetColorToShadowIfPresent(const Settings& settings);

    // Advances the enable delay by `deltaTime` seconds.
    void Step(float deltaTime);
    // Polls once when polling.
    void FixedStep();

    bool IsPolling() const { return static_cast<bool>(_poll); }
    bool IsDelaying() const { return _delayRemaining > 0; }

private:
    float _delayRemaining = 0;
    bool _restoreActive = false;
    std::function<bool()> _poll;
};

}  // namespace breakroom::game
