#pragma once
// WindowPopup: the game's one general-purpose popup. Its whole content (title, three
// descriptions, a picture, up to three buttons, the close button, colours, extra content, a
// celebration effect) comes from a PopupData record. One popup shows at a time: a request
// (Init) shows at once when the interface's state machine can take OPENING_POPUP (nothing else
// is on screen); otherwise it waits in the priority queue, unless an equal record is already
// waiting or on screen. Two seconds of game time after each "OnAllUIClosed" (and
// "OnTutorialEnded") the first waiting record is shown, one per event.
//
//   PopupData data("Welcome!", "Tap OK to start.");
//   data.button1Settings.action = WindowPopup::CloseAction();
//   if (auto* popup = WindowManager::Open<WindowPopup>()) popup->Init(data, false);
//
// Open() does nothing (WindowManager::Open<WindowPopup>() only finds the popup). The popup's
// closing presentation ends with Closed(), which empties it and hands the screen back
// (CLOSING_POPUP). Without a UIStateManager every request waits in the queue.

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/services/ads/AdTypes.h"
#include "game/ui/popup/PopupButton.h"
#include "game/ui/popup/PopupData.h"
#include "game/ui/popup/PopupImage.h"
#include "game/ui/popup/PopupText.h"
#include "game/ui/popup/PriorityQueue.h"
#include "game/ui/windows/WindowBaseAnimated.h"
#include "platform/engine/ClassState.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace breakroom::game {

class BaseEvent;

class WindowPopup : public WindowBaseAnimated {
public:
    static constexpr int kButtons = 3;
    static constexpr float kPendingCheckDelay = 2.0f;  // seconds of scaled time
    static constexpr std::string_view kTutorialEndedEvent = "OnTutorialEnded";

    // Editor-set references.
    platform::engine::Ref<platform::ui::Image> titleBackground;
    PopupText titleText;
    PopupText topDescriptionText;
    PopupText middleDescriptionText;
    PopupText bottomDescriptionText;
    std::vector<PopupButton> buttons = std::vector<PopupButton>(kButtons);
    platform::engine::Ref<platform::ui::Button> closeButton;
    PopupImage popupImage;
    platform::engine::Ref<platform::ui::Image> panelImage;
    platform::engine::Ref<platform::engine::SceneObject> verticalButtonsPanel;
    platform::engine::Ref<platform::engine::SceneObject> horizontalButtonsPanel;
    platform::engine::Ref<platform::ui::VerticalLayoutGroup> windowVerticalLayoutGroup;
    platform::engine::Ref<platform::particles::ParticleSystem> levelUpParticleSystem;

    // Requests a popup: shown now when the interface is free, else queued (duplicates of a
    // queued record or of the one on screen are dropped). overrideTutorial has no effect.
    void Init(PopupData data, bool overrideTutorial = false);
    // Does nothing: a popup is shown by Init.
    void Open() override {}
    // Inert, the closing presentation starts, the celebration effect stops and clears.
    void Close() override;
    // The end of closing: the panel back to scale 1, the record and added content gone, the
    // buttons' polling stopped, the screen handed back (CLOSING_POPUP).
    void Closed() override;
    // Shows the first waiting record when the interface is free.
    void CheckPendingPopups();
    // False while no record is on screen, else record equality with it.
    bool CurrentDataEquals(const PopupData& data) const;

    // A callback that closes the scene's popup, for buttons that should just close it.
    static std::function<void()> CloseAction();
    // Popups shown since the world started (tools count them: the autoplay's summary).
    static int ShownCount() { return _shownCount; }

    // The offer of a rewarded video: the title on a blue band, the description, the picture
    // `iconImageName` (black), the close button and one green watch button, pressable while a
    // video is available. Watching it to the reward runs `Succes` and closes the popup; a
    // video that ends otherwise only closes it. The watch button asks for one video per
    // popup: a second tap is ignored. Queued like every popup (Init).
    static void ShowRewardedVideoPopup(std::string title, std::string description,
                                       std::string buttonText, std::string iconImageName,
                                       RewardedVideoName rewardedVideoName,
                                       std::function<void()> Succes);
    // The record ShowRewardedVideoPopup shows (its watch action included).
    static PopupData RewardedVideoPopupData(std::string title, std::string description,
                                            std::string buttonText, std::string iconImageName,
                                            RewardedVideoName rewardedVideoName,
                                            std::function<void()> Succes);

    const std::optional<PopupData>& currentPopupData() const { return _currentPopupData; }
    const PriorityQueue<PopupData>& popupQueue() const { return _popupQueue; }
    // Extra content now inside the popup, each with the parent it had before.
    struct AddedContent {
        platform::engine::Ref<platform::engine::SceneObject> element;
        platform::engine::Ref<platform::engine::SceneObject> parent;
        bool hadParent = false;  // false: it was a root object
    };
    const std::vector<AddedContent>& addedContent() const { return _addedContent; }
    // Pending checks scheduled and not yet run.
    int PendingChecks() const { return _pendingChecks; }

    // Fill steps, public for tests and for popups made in code.
    void InitInternal(const PopupData& data);
    void SetButtonsLayout(ButtonsLayout layout);
    void SetButtonsToPanel(platform::engine::SceneObject& panel);
    void ProcessNewContent(const PopupData& data);
    void AddContent(platform::engine::SceneObject& element, AdditionalContentPlacement placement);
    void RemoveAllAddedContent();

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    static inline int _shownCount = 0;
    static inline platform::engine::ClassStateReset _shownCountReset{[] { _shownCount = 0; }};

    void OnUIClosedEvent(const BaseEvent& raised);
    platform::engine::Routine PendingCheckAfterDelay();
    // OPENING_POPUP on the interface's machine; false without one.
    static bool TryTakeScreen();
    void ShowNow(PopupData data);

    std::vector<AddedContent> _addedContent;
    PriorityQueue<PopupData> _popupQueue;
    std::optional<PopupData> _currentPopupData;
    int _pendingChecks = 0;
    bool _subscribed = false;
};

}  // namespace breakroom::game
