/*
 * Makes the screen components available to content by name. The Describe overloads list the base,
 * fields and operations of a component type, and RegisterScreensContentKinds enters the types in
 * the given world's registry. The quoted names are what content refers to, so they must stay the
 * same even if a C++ member is renamed.
 */
#include "game/ui/screens/ContentKinds.h"

#include "game/minigames/bomb/BombSequenceUIController.h"
#include "game/ui/ContentKinds.h"
#include "game/ui/screens/GameScreens.h"
#include "game/ui/screens/ScreenBot.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

void Describe(TypeBuilder<WindowMainGameplay>& b);
void Describe(TypeBuilder<WindowEndGameplay>& b);
void Describe(TypeBuilder<WindowHome>& b);
void Describe(TypeBuilder<SimpleHomeWindow>& b);
void Describe(TypeBuilder<ScreenBotButton>& b);

void Describe(TypeBuilder<WindowMainGameplay>& b) {
    b.Base<WindowBase>()
        .Field("sequenceUIController", &WindowMainGameplay::sequenceUIController)
        .Field("stepsPanel", &WindowMainGameplay::stepsPanel)
        .Operation("SetPanelObjectState", &WindowMainGameplay::SetPanelObjectState);
}

void Describe(TypeBuilder<WindowEndGameplay>& b) {
    b.Base<WindowBase>()
        .Field("WinPanel", &WindowEndGameplay::WinPanel)
        .Field("LosePanel", &WindowEndGameplay::LosePanel)
        .Operation("Init", &WindowEndGameplay::Init);
}

void Describe(TypeBuilder<WindowHome>& b) {
    b.Base<WindowBase>();
}

// Empty because this type derives straight from Component and has no members to expose, unlike
// WindowHome, which at least names WindowBase.
void Describe(TypeBuilder<SimpleHomeWindow>&) {}

void Describe(TypeBuilder<ScreenBotButton>& b) {
    b.Field("weight", &ScreenBotButton::weight);
}

// Registration goes to the registry of this one world, so another world needs its own call.
void RegisterScreensContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<WindowMainGameplay>("WindowMainGameplay");
    kinds.RegisterComponent<WindowEndGameplay>("WindowEndGameplay");
    kinds.RegisterComponent<WindowHome>("WindowHome");
    kinds.RegisterComponent<SimpleHomeWindow>("SimpleHomeWindow");
    kinds.RegisterComponent<ScreenBotButton>("ScreenBotButton");
}

}  // namespace breakroom::game
