/*
 * Binds the score board's types to the names content uses for them. Each Describe overload lists
 * one type's fields and operations as pairs of a string and a member, and
 * RegisterScoreBoardContentKinds enters three components in the world's type registry.
 */
#include "game/minigames/scoreboard/ContentKinds.h"

#include "game/minigames/scoreboard/BaseScoreBoardController.h"
#include "game/minigames/scoreboard/NameController.h"
#include "game/minigames/scoreboard/ScoreBoard.h"
#include "game/minigames/scoreboard/ScoreBoardManager.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

// Declared ahead of the definitions so that the overloads are all visible below, whatever order
// they are written in.
void Describe(TypeBuilder<ScoreText>& b);
void Describe(TypeBuilder<ScoreBoardManager>& b);
void Describe(TypeBuilder<ScoreBoard>& b);
void Describe(TypeBuilder<NameController>& b);
void Describe(TypeBuilder<BaseScoreBoardController>& b);

void Describe(TypeBuilder<ScoreText>& b) {
    // The one description here that sets a name itself: ScoreText is a plain struct, held in a
    // ScoreBoard's rows, and has no RegisterComponent call below to name it.
    b.Name("ScoreText")
        .Field("name", &ScoreText::name)
        .Field("scoreTextUIElement", &ScoreText::scoreTextUIElement)
        .Field("backGroundImage", &ScoreText::backGroundImage)
        .Field("maxCharsForName", &ScoreText::maxCharsForName);
}

void Describe(TypeBuilder<ScoreBoardManager>& b) {
    using M = ScoreBoardManager;
    // The strings repeat the members' exact spelling, _inGameSoreBoard included; changing one
    // breaks the match with content that uses it. Initialize goes through a lambda that drops its
    // bool result, so a refused count shows in the log alone.
    b.Field("_inGameSoreBoard", &M::_inGameSoreBoard)
        .Field("_inGameSoreBoardObject", &M::_inGameSoreBoardObject)
        .Field("_backgroundColorForPlayer", &M::_backgroundColorForPlayer)
        .Field("_backgroundColorForEnemy", &M::_backgroundColorForEnemy)
        .Operation<std::int32_t>("Initialize", [](M& m, std::int32_t n) { m.Initialize(n); })
        .Operation("OneLessCompetitor", &M::OneLessCompetitor);
}

void Describe(TypeBuilder<ScoreBoard>& b) {
    b.Field("_scoreTexts", &ScoreBoard::_scoreTexts)
        .Field("_updateWhenEnabled", &ScoreBoard::_updateWhenEnabled)
        .Field("_updateFrecuency", &ScoreBoard::_updateFrecuency)
        .Operation("UpdateScoreBoard", &ScoreBoard::UpdateScoreBoard);
}

void Describe(TypeBuilder<NameController>& b) {
    b.Field("enemyNamesTextAsset", &NameController::enemyNamesTextAsset)
        .Field("nameColors", &NameController::nameColors);
}

void Describe(TypeBuilder<BaseScoreBoardController>& b) {
    // Covers the fields of the base class, which is not registered below as a component.
    b.Field("playerName", &BaseScoreBoardController::playerName)
        .Field("playerNameColor", &BaseScoreBoardController::playerNameColor);
}

void RegisterScoreBoardContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<ScoreBoardManager>("ScoreBoardManager");
    kinds.RegisterComponent<ScoreBoard>("ScoreBoard");
    kinds.RegisterComponent<NameController>("NameController");
}

}  // namespace breakroom::game
