/*
 * Binds the Paper Toss components to the names content uses for them. Each Describe overload pairs
 * strings with member pointers for one type, and the register function adds both types to the
 * registry obtained from the given world.
 */
#include "game/minigames/papertoss/ContentKinds.h"

#include "game/minigames/gadgets/ContactGadgets.h"
#include "game/minigames/gadgets/MouseDragWithDirection.h"
#include "game/minigames/gadgets/ObjectSpawner.h"
#include "game/minigames/papertoss/PaperTossBallsBar.h"
#include "game/minigames/papertoss/PaperTossGame.h"
#include "game/ui/widgets/WindowCircularBars.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

// The compiler checks the member pointers but not the strings: renaming a member without updating
// its entry fails to build, while a changed string builds and no longer matches content written
// with the old name. Fields expose data and events; the three operations expose methods by name.
void Describe(TypeBuilder<PaperTossGame>& b) {
    b.Field("balls", &PaperTossGame::balls)
        .Field("launcher", &PaperTossGame::launcher)
        .Field("fan", &PaperTossGame::fan)
        .Field("bin", &PaperTossGame::bin)
        .Field("opening", &PaperTossGame::opening)
        .Field("spawner", &PaperTossGame::spawner)
        .Field("binX", &PaperTossGame::binX)
        .Field("binStep", &PaperTossGame::binStep)
        .Field("binMaxX", &PaperTossGame::binMaxX)
        .Field("fanForce", &PaperTossGame::fanForce)
        .Field("fanStep", &PaperTossGame::fanStep)
        .Field("fanMaxForce", &PaperTossGame::fanMaxForce)
        .Field("resolveSeconds", &PaperTossGame::resolveSeconds)
        .Field("ballsLeftText", &PaperTossGame::ballsLeftText)
        .Field("onBallsLeftText", &PaperTossGame::onBallsLeftText)
        .Field("onWon", &PaperTossGame::onWon)
        .Field("onLost", &PaperTossGame::onLost)
        .Operation("BallThrown", &PaperTossGame::BallThrown)
        .Operation("BallScored", &PaperTossGame::BallScored)
        .Operation("BallMissed", &PaperTossGame::BallMissed);
}

// Only the members set from outside are listed; the bar reference and the checked count are
// run-time state that Start fills in.
void Describe(TypeBuilder<PaperTossBallsBar>& b) {
    b.Field("game", &PaperTossBallsBar::game)
        .Field("bars", &PaperTossBallsBar::bars)
        .Field("anchor", &PaperTossBallsBar::anchor)
        .Field("ballSprite", &PaperTossBallsBar::ballSprite)
        .Field("updateRate", &PaperTossBallsBar::updateRate);
}

// A new Paper Toss component needs a line here as well as its own Describe overload.
void RegisterPaperTossContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<PaperTossGame>("PaperTossGame");
    kinds.RegisterComponent<PaperTossBallsBar>("PaperTossBallsBar");
}

}  // namespace breakroom::game
