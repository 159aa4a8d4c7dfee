/*
 * Shows one popup record at a time and keeps later requests waiting. Init either passes a record
 * to ShowNow, which stores it and fills the widgets through InitInternal, or puts it in the queue.
 * The subscribed events start a delayed routine that ends in CheckPendingPopups, which takes one
 * record off the queue. Both paths must first win the screen from the interface's state machine
 * through TryTakeScreen, and Closed hands it back. Scene objects borrowed by AddContent are
 * recorded so that RemoveAllAddedContent can return them.
 */
#include "game/ui/popup/WindowPopup.h"

#include <algorithm>

#include "game/foundation/Extensions.h"
#include "game/scripting/EventManager.h"
#include "game/ui/states/UIStateManager.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::engine::Ref;
using platform::engine::SceneObject;

namespace {
constexpr platform::engine::Color kBlack{0, 0, 0, 1};
}

// The window is looked up when the callback runs, not when it is made, so a stored action holds no
// popup pointer and does nothing if none is found.
std::function<void()> WindowPopup::CloseAction() {
    return [] {
        if (auto* popup = WindowManager::GetWindow<WindowPopup>())
            popup->Close();
    };
}

void WindowPopup::Awake() {
    // InitInternal pairs three settings records with the buttons by index, so a wrong count is
    // logged and corrected: two entries gain a default one, five lose the last two.
    if (buttons.size() != kButtons) {
        world().log.Error("WindowPopup must have 3 buttons assigned to buttons array!");
        buttons.resize(kButtons);
    }
    if (EventManager* events = EventManager::Instance()) {
        const auto handler = EventManager::Callback::Bind<&WindowPopup::OnUIClosedEvent>(*this);
        events->RegisterForEvent(UIStateAllClosed::kAllUIClosedEvent, handler);
        events->RegisterForEvent(kTutorialEndedEvent, handler);
        _subscribed = true;
    } else {
        world().log.Warning(
            "WindowPopup '{}': no EventManager in the scene, so waiting popups are shown only "
            "by CheckPendingPopups",
            gameObject().Path());
    }
}

void WindowPopup::OnDestroy() {
    // Scheduled checks are routines of this component: they end with it.
    if (_subscribed) {
        // Rebuilt from the same method and object as in Awake instead of being stored; the two
        // bindings have to stay identical for the registration to be matched.
        const auto handler = EventManager::Callback::Bind<&WindowPopup::OnUIClosedEvent>(*this);
        EventManager::UnRegisterForEvent(UIStateAllClosed::kAllUIClosedEvent, handler);
        EventManager::UnRegisterForEvent(kTutorialEndedEvent, handler);
        _subscribed = false;
    }
    for (PopupButton& b : buttons) {
        b.CancelInteractableCheck();
        b.CancelEnableDelay();
    }
}

void WindowPopup::Update() {
    const float dt = world().time.deltaTime();
    for (PopupButton& b : buttons)
        b.Step(dt);
}

void WindowPopup::FixedUpdate() {
    for (PopupButton& b : buttons)
        b.FixedStep();
}

void WindowPopup::OnUIClosedEvent(const BaseEvent&) {
    if (!isActiveAndEnabled()) {
        // A routine cannot run on an inactive popup; check at once when it is woken again.
        return;
    }
    // Waits are not merged: events at 0 s and 1 s bring the count to 2 and lead to checks at about
    // 2 s and 3 s, each showing at most one record.
    ++_pendingChecks;
    StartRoutine(PendingCheckAfterDelay());
}

platform::engine::Routine WindowPopup::PendingCheckAfterDelay() {
    co_await platform::engine::WaitSeconds{kPendingCheckDelay};
    --_pendingChecks;
    CheckPendingPopups();
}

// More than a test: on success the state machine has already moved, so the caller must go on to
// show a popup.
bool WindowPopup::TryTakeScreen() {
    auto* fsm = UIStateManager::CurrentFSM();
    return fsm && fsm->MakeTransition(UIStateTransition::OPENING_POPUP);
}

void WindowPopup::ShowNow(PopupData data) {
    ++_shownCount;
    AnimatedOpen();
    // Stored before the fill because InitInternal reads the kept copy; `data` has been moved from
    // after this line.
    _currentPopupData = std::move(data);
    InitInternal(*_currentPopupData);
}

void WindowPopup::Init(PopupData data, bool /*overrideTutorial*/) {
    if (TryTakeScreen()) {
        ShowNow(std::move(data));
        return;
    }
    if (_popupQueue.Contains(data) || CurrentDataEquals(data))
        return;
    _popupQueue.Enqueue(std::move(data));
}

void WindowPopup::CheckPendingPopups() {
    // Checked before the screen is taken; the other way round, an empty queue would leave the
    // machine in its popup state with nothing to show.
    if (_popupQueue.Count() == 0)
        return;
    if (!TryTakeScreen())
        return;
    ShowNow(_popupQueue.Dequeue());
}

bool WindowPopup::CurrentDataEquals(const PopupData& data) const {
    return _currentPopupData && *_currentPopupData == data;
}

// The record stays until Closed, so while the screen is still held, an equal request made during
// the closing presentation is dropped as a duplicate.
void WindowPopup::Close() {
    AnimatedClose();
    if (platform::particles::ParticleSystem* ps = levelUpParticleSystem.Get())
        ps->Stop(true, platform::particles::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void WindowPopup::Closed() {
    WindowBaseAnimated::Closed();
    _currentPopupData.reset();
    RemoveAllAddedContent();
    for (PopupButton& b : buttons)
        b.CancelInteractableCheck();
    // Comes last so that a state entered by this transition finds the popup already emptied.
    if (auto* fsm = UIStateManager::CurrentFSM())
        fsm->MakeTransition(UIStateTransition::CLOSING_POPUP);
}

void WindowPopup::InitInternal(const PopupData& data) {
    if (platform::particles::ParticleSystem* ps = levelUpParticleSystem.Get()) {
        ps->gameObject().SetActive(data.useLevelupParticles);
        if (data.useLevelupParticles)
            ps->Play();
    }
    if (platform::ui::VerticalLayoutGroup* layout = windowVerticalLayoutGroup.Get())
        layout->spacing = data.elementsSpacing;
    topDescriptionText.SetData(data.topDescriptionSettings);
    bottomDescriptionText.SetData(data.bottomDescriptionSettings);
    middleDescriptionText.SetData(data.middleDescriptionSettings);
    titleText.SetData(data.titleSettings);
    const PopupButton::Settings* settings[kButtons] = {&data.button1Settings, &data.button2Settings,
                                                       &data.button3Settings};
    for (std::size_t i = 0; i < buttons.size() && i < kButtons; ++i)
        buttons[i].SetButtonDetails(*settings[i]);
    if (platform::ui::Image* panel = panelImage.Get())
        panel->color = data.BackgroundColor;
    if (platform::ui::Image* band = titleBackground.Get())
        band->color = data.titleBackgroundColor;
    popupImage.SetData(data.imageSettings);
    if (platform::ui::Button* close = closeButton.Get()) {
        std::function<void()> action = data.closeButtonAction;
        if (!action) {
            // The default action keeps a Ref and resolves it at the press, so it does nothing once
            // the popup is gone.
            Ref<WindowPopup> self(this);
            action = [self] {
                if (WindowPopup* p = self.Get())
                    p->Close();
            };
        }
        Extensions::SetButtonDetails(close, "", std::move(action), kBlack);
        close->gameObject().SetActive(data.showCloseButton);
    }
    SetButtonsLayout(data.buttonsLayout);
    ProcessNewContent(data);
}

void WindowPopup::SetButtonsLayout(ButtonsLayout layout) {
    SceneObject* panel = nullptr;
    if (layout == ButtonsLayout::Vertical)
        panel = verticalButtonsPanel.Get();
    else if (layout == ButtonsLayout::Horizontal)
        panel = horizontalButtonsPanel.Get();
    if (panel)
        SetButtonsToPanel(*panel);
}

// Both panels are switched on while the buttons move, then only the one that is `panel` stays on;
// passing some other object hides both.
void WindowPopup::SetButtonsToPanel(SceneObject& panel) {
    SceneObject* vertical = verticalButtonsPanel.Get();
    SceneObject* horizontal = horizontalButtonsPanel.Get();
    if (vertical)
        vertical->SetActive(true);
    if (horizontal)
        horizontal->SetActive(true);
    for (PopupButton& b : buttons) {
        if (platform::ui::Button* button = b.button.Get()) {
            button->gameObject().SetParent(&panel);
            button->transform().SetLocalScale({1, 1, 1});
        }
    }
    if (vertical)
        vertical->SetActive(vertical == &panel);
    if (horizontal)
        horizontal->SetActive(horizontal == &panel);
}

// Elements go in one by one, so placement affects their order: A then B placed at Top end up as B,
// A, because each becomes the first child, while Bottom keeps A, B.
void WindowPopup::ProcessNewContent(const PopupData& data) {
    for (const auto& element : data.additionalContent)
        if (SceneObject* e = element.Get())
            AddContent(*e, data.additionalContentPlacement);
}

void WindowPopup::AddContent(SceneObject& element, AdditionalContentPlacement placement) {
    platform::ui::VerticalLayoutGroup* layout = windowVerticalLayoutGroup.Get();
    if (!layout)
        return;
    // A second entry for the same element would record the popup's own layout as its former
    // parent, and the removal would then put it back inside the popup.
    for (const AddedContent& added : _addedContent)
        if (added.element.Get() == &element)
            return;
    _addedContent.push_back(AddedContent{Ref<SceneObject>(&element),
                                         Ref<SceneObject>(element.parent()),
                                         element.parent() != nullptr});
    SceneObject& group = layout->gameObject();
    element.SetParent(&group, true);
    element.transform().SetLocalScale({1, 1, 1});
    switch (placement) {
        case AdditionalContentPlacement::Bottom:
            element.transform().SetAsLastSibling();
            break;
        case AdditionalContentPlacement::Top:
            element.transform().SetAsFirstSibling();
            break;
        // The element is already counted: with four children it goes from index 3 to 4 - 2 = 2,
        // ahead of the previous last child.
        case AdditionalContentPlacement::Middle:
            // Just before the last child; with the element alone, index 0.
            element.SetSiblingIndex(std::max(0, group.childCount() - 2));
            break;
    }
}

void WindowPopup::RemoveAllAddedContent() {
    for (AddedContent& added : _addedContent) {
        SceneObject* e = added.element.Get();
        if (!e)
            continue;
        SceneObject* p = added.parent.Get();
        // A null `p` has two meanings: with `hadParent` false the element was a root object and
        // becomes one again; with it true the parent has since been destroyed.
        if (p || !added.hadParent) {
            e->SetParent(p, true);
        } else {
            // Its former home is gone: it leaves the popup's layout rather than showing in the
            // next popup.
            world().log.Warning(
                "WindowPopup '{}': the former parent of added content '{}' is gone; it is "
                "hidden",
                gameObject().Path(), e->name());
            e->SetActive(false);
        }
    }
    _addedContent.clear();
}

}  // namespace breakroom::game
