/*
 * Builds a live scene for popup tests instead of using mocks. The constructor puts up the event
 * manager, then the state manager, then the canvas with the popup, then the window manager, and
 * runs one frame. Tests send records in through popup->Init, move time on with Frames() and read
 * the result through Showing(), Shown() and the states pointer. Timing is counted in simulated
 * frames, so results don't depend on the wall clock. The pointers refer to objects owned by the
 * world, so a test that destroys one must stop using its pointer.
 */
#pragma once
// A small interface for popup tests: the event manager, the state manager with its two
// states, the window manager and a popup built in code with its three buttons, texts,
// picture, both button panels, the close button and the layout group extra content goes
// into. Frames() steps at 1/60 s; AllClosedWait() steps past the 2-second check.

#include <memory>
#include <string>

#include "game/scripting/EventManager.h"
#include "game/ui/popup/WindowPopup.h"
#include "game/ui/states/UIStateManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/WindowPresentation.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/TextLabel.h"

namespace breakroom::game::testing {

using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::SceneObject;
using platform::engine::World;

class PopupFixture {
protected:
    // Declared first because log binds to world.log in its initializer; members are built in this
    // order and destroyed in reverse, so the world outlives the capture.
    World world;
    LogCapture log{world.log};
    // The two states live in the fixture, and m_States holds plain pointers to them, so they must
    // not be moved or shortened in lifetime.
    UIStateAllClosed allClosed;
    UIStatePopUpOpen popupOpen;
    EventManager* events = nullptr;
    UIStateManager* states = nullptr;
    WindowPopup* popup = nullptr;
    SceneObject* canvas = nullptr;

    // withStateManager false: no UIStateManager at all; withStates false: one without states.
    explicit PopupFixture(bool withStateManager = true, bool withStates = true) {
        // The event manager exists before the state manager is activated, because entering the
        // all-closed state raises an event through it.
        events = &world.CreateObject("Events").AddComponent<EventManager>();
        if (withStateManager) {
            SceneObject& o = world.CreateObject("UI States");
            // Kept inactive while the component is added and filled, so that activation finds
            // m_States already set. Assigning the states after SetActive(true) would be too late
            // for the initial state.
            o.SetActive(false);
            states = &o.AddComponent<UIStateManager>();
            // allClosed keeps its default id, while this one has to be set, as the machine finds
            // states by id.
            popupOpen.m_StateID = UIStateId::POPUPOPEN;
            if (withStates)
                states->m_States = {&allClosed, &popupOpen};
            o.SetActive(true);
        }
        canvas = &world.CreateUIObject("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        popup = &BuildPopup(*canvas);
        SceneObject& managers = world.CreateObject("Windows");
        managers.SetActive(false);
        managers.AddComponent<WindowManager>()._initialWindow = "";
        managers.SetActive(true);
        // One frame lets start-up work finish before a test body begins.
        Frames(1);
    }

    WindowPopup& BuildPopup(SceneObject& parent) {
        SceneObject& root = world.CreateUIObject("Popup", &parent);
        // The root stays inactive until every field below is wired, for the same reason as the
        // state manager's object.
        root.SetActive(false);
        root.AddComponent<platform::ui::CanvasGroup>();
        auto& p = root.AddComponent<WindowPopup>();
        root.AddComponent<WindowPresentation>();
        p.panelImage = &root.AddComponent<platform::ui::Image>();
        SceneObject& window = world.CreateUIObject("Window", &root);
        p.windowPanel = &window;
        p.windowVerticalLayoutGroup = &window.AddComponent<platform::ui::VerticalLayoutGroup>();
        SceneObject& band = world.CreateUIObject("Title Band", &window);
        p.titleBackground = &band.AddComponent<platform::ui::Image>();
        p.titleText.text = &Label("Title", band);
        p.topDescriptionText.text = &Label("Top", window);
        SceneObject& picture = world.CreateUIObject("Picture", &window);
        p.popupImage.background = &picture.AddComponent<platform::ui::Image>();
        p.popupImage.imageBGLayoutElement = &picture.AddComponent<platform::ui::LayoutElement>();
        SceneObject& image = world.CreateUIObject("Image", &picture);
        p.popupImage.image = &image.AddComponent<platform::ui::Image>();
        p.popupImage.imageLayoutElement = &image.AddComponent<platform::ui::LayoutElement>();
        p.popupImage.UiShiny = &image.AddComponent<platform::ui::ShineEffect>();
        p.popupImage.text.text = &Label("Caption", picture);
        p.middleDescriptionText.text = &Label("Middle", window);
        p.bottomDescriptionText.text = &Label("Bottom", window);
        SceneObject& horizontal = world.CreateUIObject("Horizontal Buttons", &window);
        horizontal.AddComponent<platform::ui::HorizontalLayoutGroup>();
        SceneObject& vertical = world.CreateUIObject("Vertical Buttons", &window);
        vertical.AddComponent<platform::ui::VerticalLayoutGroup>();
        p.horizontalButtonsPanel = &horizontal;
        p.verticalButtonsPanel = &vertical;
        // All buttons start in the horizontal panel, and the vertical one starts empty.
        for (int i = 0; i < WindowPopup::kButtons; ++i)
            p.buttons[static_cast<std::size_t>(i)] = MakeButton("Button", horizontal);
        SceneObject& close = world.CreateUIObject("Close", &window);
        close.AddComponent<platform::ui::Image>();
        p.closeButton = &close.AddComponent<platform::ui::Button>();
        Label("X", close);
        root.SetActive(true);
        return p;
    }

    platform::ui::TextLabel& Label(const std::string& name, SceneObject& parent) {
        return world.CreateUIObject(name, &parent).AddComponent<platform::ui::TextLabel>();
    }

    // A button with its group, graphic, frame, shine and an icon beside its label.
    PopupButton MakeButton(const std::string& name, SceneObject& parent) {
        // The label is not stored in the PopupButton; it is just a child of Content, next to the
        // icon.
        SceneObject& o = world.CreateUIObject(name, &parent);
        PopupButton b;
        b.canvasGroup = &o.AddComponent<platform::ui::CanvasGroup>();
        o.AddComponent<platform::ui::Image>();
        b.button = &o.AddComponent<platform::ui::Button>();
        b.shiny = &o.AddComponent<platform::ui::ShineEffect>();
        b.border = &world.CreateUIObject("Border", &o);
        SceneObject& content = world.CreateUIObject("Content", &o);
        b.image = &world.CreateUIObject("Icon", &content).AddComponent<platform::ui::Image>();
        Label("Label", content);
        return b;
    }

    void Frames(int n) { world.StepFrames(n, 1.0f / 60); }
    // Past the closing presentation and the 2-second check after it.
    void AllClosedWait() { Frames(150); }

    // A popup record told apart by its title.
    static PopupData Data(const std::string& title, int priority = 0) {
        // Two calls with the same title and priority give equal records, which is how tests make
        // duplicates.
        PopupData d(title, "text");
        d.priority = priority;
        return d;
    }
    // "(none)" means that no record is current, while a record without a title gives an empty
    // string.
    std::string Showing() const {
        const auto& current = popup->currentPopupData();
        return current ? current->titleSettings.text.value_or("") : std::string("(none)");
    }
    // Judged by the group's alpha and not by the active flag; a popup without a group counts as
    // not shown.
    bool Shown() const { return popup->Group() && popup->Group()->alpha > 0; }
};

}  // namespace breakroom::game::testing
