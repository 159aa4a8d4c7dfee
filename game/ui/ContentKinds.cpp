/*
 * Tells the content system how to read and write the interface's types, and registers them with a
 * world. Each Describe overload binds string keys to enum values, members or methods, and
 * RegisterUiContentKinds then names the kinds that content may create. The keys are the vocabulary
 * content is written in, so a member can be renamed freely as long as its string stays the same.
 * Window kinds build on one another through Base, which carries the fields and operations of the
 * wider type into the narrower one.
 */
#include "game/ui/ContentKinds.h"

#include "game/ui/FontManager.h"
#include "game/ui/UIAtlasController.h"
#include "game/ui/popup/GamePopups.h"
#include "game/ui/popup/PopupBot.h"
#include "game/ui/popup/PopupButton.h"
#include "game/ui/popup/PopupImage.h"
#include "game/ui/popup/PopupText.h"
#include "game/ui/popup/WindowPopup.h"
#include "game/ui/states/UIStateManager.h"
#include "game/ui/widgets/ContentKinds.h"
#include "game/ui/windows/ActionWindow.h"
#include "game/ui/windows/WindowBase.h"
#include "game/ui/windows/WindowBaseAnimated.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/WindowPresentation.h"
#include "platform/content/TypeRegistry.h"
#include "platform/tween/ContentKinds.h"
#include "platform/ui/ContentKinds.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::EnumBuilder;
using platform::content::TypeBuilder;

// The loop index serves both as the position in the name table and as the enum's value, so the
// table must list the names in the order of the enumerators, counted from 0 without gaps. The same
// holds for the two enums below.
void Describe(EnumBuilder<UIStateId>& b) {
    for (std::size_t i = 0; i < kUIStateIdNames.size(); ++i)
        b.Value(std::string(kUIStateIdNames[i]), static_cast<UIStateId>(i));
}

void Describe(EnumBuilder<UIStateTransition>& b) {
    for (std::size_t i = 0; i < kUIStateTransitionNames.size(); ++i)
        b.Value(std::string(kUIStateTransitionNames[i]), static_cast<UIStateTransition>(i));
}

// For example, index 2 pairs "OdudaSemiBold" with FontType::OdudaSemiBold, whose value is 2; a new
// face needs its enumerator and its table entry at the same position.
void Describe(EnumBuilder<FontType>& b) {
    for (std::size_t i = 0; i < kFontTypeNames.size(); ++i)
        b.Value(std::string(kFontTypeNames[i]), static_cast<FontType>(i));
}

// This enum has its names written out here, so a new enumerator stays unknown to content until it
// is added to this chain.
void Describe(EnumBuilder<ActionWindow::Type>& b) {
    using T = ActionWindow::Type;
    b.Value("Open", T::Open).Value("Close", T::Close).Value("CloseAll", T::CloseAll);
}

// The popup's element records take their kind name from Name, since RegisterUiContentKinds has no
// call that gives them one.
void Describe(TypeBuilder<PopupText>& b) {
    b.Name("PopupText").Field("text", &PopupText::text);
}

void Describe(TypeBuilder<PopupImage>& b) {
    b.Name("PopupImage")
        .Field("image", &PopupImage::image)
        .Field("background", &PopupImage::background)
        .Field("imageLayoutElement", &PopupImage::imageLayoutElement)
        .Field("imageBGLayoutElement", &PopupImage::imageBGLayoutElement)
        .Field("text", &PopupImage::text)
        .Field("UiShiny", &PopupImage::UiShiny);
}

void Describe(TypeBuilder<PopupButton>& b) {
    b.Name("PopupButton")
        .Field("button", &PopupButton::button)
        .Field("image", &PopupButton::image)
        .Field("border", &PopupButton::border)
        .Field("shiny", &PopupButton::shiny)
        .Field("canvasGroup", &PopupButton::canvasGroup);
}

// What is added here reaches every kind that names WindowBase as its Base: WindowBaseAnimated,
// WindowPopup through it, and the leaderboard's window. No Name is set, because the string passed
// at registration supplies it.
void Describe(TypeBuilder<WindowBase>& b) {
    b.Field("canvasGroup", &WindowBase::canvasGroup)
        .Operation("Open", &WindowBase::Open)
        .Operation("Close", &WindowBase::Close)
        .Operation("CloseImmediate", &WindowBase::CloseImmediate);
}

// Serves as a link in the chain of bases: it is described for WindowPopup and other animated
// windows to build on, while RegisterUiContentKinds does not register it as a component of its
// own.
void Describe(TypeBuilder<WindowBaseAnimated>& b) {
    b.Base<WindowBase>()
        .Field("windowPanel", &WindowBaseAnimated::windowPanel)
        .Field("presentation", &WindowBaseAnimated::presentation);
}

void Describe(TypeBuilder<WindowPresentation>& b) {
    b.Field("openDuration", &WindowPresentation::openDuration)
        .Field("openStartScale", &WindowPresentation::openStartScale)
        .Field("openEase", &WindowPresentation::openEase)
        .Field("closeDuration", &WindowPresentation::closeDuration)
        .Field("closeEndScale", &WindowPresentation::closeEndScale)
        .Field("closeEase", &WindowPresentation::closeEase)
        .Field("ignoreTimeScale", &WindowPresentation::ignoreTimeScale);
}

void Describe(TypeBuilder<WindowManager>& b) {
    b.Field("_initialWindow", &WindowManager::_initialWindow);
}

// Through the animated base, a popup in content also accepts windowPanel, presentation and
// canvasGroup, and answers Open, Close and CloseImmediate besides its own CheckPendingPopups.
void Describe(TypeBuilder<WindowPopup>& b) {
    b.Base<WindowBaseAnimated>()
        .Field("titleBackground", &WindowPopup::titleBackground)
        .Field("titleText", &WindowPopup::titleText)
        .Field("topDescriptionText", &WindowPopup::topDescriptionText)
        .Field("middleDescriptionText", &WindowPopup::middleDescriptionText)
        .Field("bottomDescriptionText", &WindowPopup::bottomDescriptionText)
        .Field("buttons", &WindowPopup::buttons)
        .Field("closeButton", &WindowPopup::closeButton)
        .Field("popupImage", &WindowPopup::popupImage)
        .Field("panelImage", &WindowPopup::panelImage)
        .Field("verticalButtonsPanel", &WindowPopup::verticalButtonsPanel)
        .Field("horizontalButtonsPanel", &WindowPopup::horizontalButtonsPanel)
        .Field("windowVerticalLayoutGroup", &WindowPopup::windowVerticalLayoutGroup)
        .Field("levelUpParticleSystem", &WindowPopup::levelUpParticleSystem)
        .Operation("CheckPendingPopups", &WindowPopup::CheckPendingPopups);
}

void Describe(TypeBuilder<UIStateAllClosed>& b) {
    b.Field("m_StateID", &UIStateAllClosed::m_StateID);
}

void Describe(TypeBuilder<UIStatePopUpOpen>& b) {
    b.Field("m_StateID", &UIStatePopUpOpen::m_StateID);
}

void Describe(TypeBuilder<UIStateManager>& b) {
    b.Field("mInitialUiState", &UIStateManager::mInitialUiState)
        .Field("m_States", &UIStateManager::m_States)
        .Field("m_Debug", &UIStateManager::m_Debug);
}

void Describe(TypeBuilder<FontManager>& b) {
    b.Field("fonts", &FontManager::fonts);
}

void Describe(TypeBuilder<UIAtlasController>& b) {
    b.Field("uiAtlas", &UIAtlasController::uiAtlas);
}

// The lambda gives ShowPending the plain shape of an operation on the object alone: it passes no
// arguments and drops any result.
void Describe(TypeBuilder<GamePopups>& b) {
    b.Field("announceDelay", &GamePopups::announceDelay)
        .Field("welcomeTitle", &GamePopups::welcomeTitle)
        .Field("welcomeText", &GamePopups::welcomeText)
        .Field("unlockTitle", &GamePopups::unlockTitle)
        .Field("unlockText", &GamePopups::unlockText)
        .Field("onMinigameUnlocked", &GamePopups::onMinigameUnlocked)
        .Operation("ShowPending", [](GamePopups& g) { g.ShowPending(); });
}

void Describe(TypeBuilder<PopupBot>& b) {
    b.Field("reactionSeconds", &PopupBot::reactionSeconds).Field("pointerId", &PopupBot::pointerId);
}

void Describe(TypeBuilder<ActionWindow>& b) {
    b.Field("action", &ActionWindow::action).Field("windowName", &ActionWindow::windowName);
}

// Registers the kinds on the given world only, so each world that loads interface content needs
// its own call. A new component needs both a Describe overload and a line here.
void RegisterUiContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<WindowBase>("WindowBase");
    kinds.RegisterComponent<WindowPresentation>("WindowPresentation");
    kinds.RegisterComponent<WindowManager>("WindowManager");
    kinds.RegisterComponent<WindowPopup>("WindowPopup");
    kinds.RegisterComponent<GamePopups>("GamePopups");
    kinds.RegisterComponent<PopupBot>("PopupBot");
    kinds.RegisterComponent<UIStateManager>("UIStateManager");
    kinds.RegisterComponent<FontManager>("FontManager");
    kinds.RegisterComponent<UIAtlasController>("UIAtlasController");
    // The states are registered as data assets and not as components, so they are not attached to
    // scene objects as the manager is.
    kinds.RegisterDataAsset<UIStateAllClosed>("UIStateAllClosed");
    kinds.RegisterDataAsset<UIStatePopUpOpen>("UIStatePopUpOpen");
    // A scripting action goes through the scripting module's own registration, which takes the
    // world and not the type registry.
    platform::vscript::RegisterScriptKind<ActionWindow>(world, "ActionWindow");
    // The widget and overlay kinds come along with these, so one call covers all three groups.
    RegisterUiWidgetKinds(world);
    RegisterUiOverlayKinds(world);
}

}  // namespace breakroom::game
