/*
 * Builds and shows the popup that offers a reward for watching a video. ShowRewardedVideoPopup
 * opens the window and fills it with the record from RewardedVideoPopupData; from then on the
 * record's callbacks drive it. A tap asks for the video, and either of the two outcomes closes the
 * popup.
 */
#include <memory>
#include <utility>

#include "game/foundation/HexColor.h"
#include "game/services/ads/AdsManager.h"
#include "game/ui/popup/WindowPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace breakroom::game {

namespace {

// Runs from the video's callbacks, so it checks that the window manager is ready at that moment.
void ClosePopup() {
    if (WindowManager::IsReady())
        WindowManager::Close<WindowPopup>();
}

}  // namespace

PopupData WindowPopup::RewardedVideoPopupData(std::string title, std::string description,
                                              std::string buttonText, std::string iconImageName,
                                              RewardedVideoName rewardedVideoName,
                                              std::function<void()> Succes) {
    PopupData data = PopupData::Default();
    data.titleSettings.text = std::move(title);
    data.titleSettings.fontType = FontType::OdudaSemiBold;
    data.titleSettings.fontSize = 32;
    data.titleSettings.textAnchor = platform::ui::TextAlignment::Center;
    // The parsed colour is dereferenced directly, so these literals must stay valid hex colours.
    data.titleBackgroundColor = *ParseHexColor("#3E60E4FF");
    data.middleDescriptionSettings.text = std::move(description);
    data.middleDescriptionSettings.fontSize = 30;
    data.middleDescriptionSettings.color = *ParseHexColor("#4B60E0FF");
    data.imageSettings.imageWidth = 150;
    data.imageSettings.imageHeight = 150;
    data.imageSettings.spriteName = std::move(iconImageName);
    data.imageSettings.imageColor = platform::engine::Color::Black();
    PopupButton::Settings& watch = data.button1Settings;
    // Replaces the whole default OK record, so it has to come before the changes below; it also
    // brings the button sound.
    watch = PopupButton::Settings::YellowClaimButtonWithAd();
    watch.useBorder = false;
    watch.useShine = true;
    watch.text = std::move(buttonText);
    watch.spriteName = "play";
    watch.color = *ParseHexColor("#65DD58FF");
    // One video per popup: a second tap while the first is asked for does nothing.
    auto asked = std::make_shared<bool>(false);
    // The flag is held by a shared pointer because copying the record copies this callback: the
    // copies then share one flag, where a plain captured bool would give each its own.
    watch.action = [asked, rewardedVideoName, succes = std::move(Succes)] {
        if (*asked)
            return;
        // Checked before the flag is set, so a tap made while there is no ads manager does not use
        // up the one request.
        AdsManager* ads = AdsManager::Instance();
        if (!ads)
            return;
        *asked = true;
        ads->ShowRewardedAd(
            [succes] {
                // Succes may be empty. It runs before the popup is told to close, and the other
                // callback closes without calling it.
                if (succes)
                    succes();
                ClosePopup();
            },
            [] { ClosePopup(); }, rewardedVideoName);
    };
    // Polled each fixed step, so the button follows the video's availability while the popup is
    // open.
    watch.UpdateInteractable = [] { return AdsManager::RewardedVideoAvailable(); };
    data.showCloseButton = true;
    return data;
}

void WindowPopup::ShowRewardedVideoPopup(std::string title, std::string description,
                                         std::string buttonText, std::string iconImageName,
                                         RewardedVideoName rewardedVideoName,
                                         std::function<void()> Succes) {
    WindowPopup* popup = WindowManager::Open<WindowPopup>();
    if (!popup)
        return;
    popup->Init(
        RewardedVideoPopupData(std::move(title), std::move(description), std::move(buttonText),
                               std::move(iconImageName), rewardedVideoName, std::move(Succes)),
        false);
}

}  // namespace breakroom::game
