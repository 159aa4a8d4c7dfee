#include "game/minigames/papertoss/ContentKinds.h"

#include "game/minigames/gadgets/ContactGadgets.h"
#include "game/minigames/gadgets/MouseDragWithDirection.h"
#include "game/minigames/gadgets/ObjectSpawner.h"
#include "game/minigames/papertoss/PaperTossGame.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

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

void RegisterPaperTossContentKinds(platform::engine::World& world) {
    platform::content::TypeRegistry::Of(world).RegisterComponent<PaperTossGame>("PaperTossGame");
}

}  // namespace breakroom::game
