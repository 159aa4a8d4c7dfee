/*
 * Binds the names used by content to C++ members of the flow types and enters the component and
 * asset types in a world's registry. Each Describe gives the builder a type's fields and
 * operations as member pointers; RegisterFlowContentKinds then ties types to kind names. Records
 * such as Data are not registered: they name themselves in their Describe. Renaming a C++ member
 * stops the build here, whereas a changed string still compiles but no longer matches content
 * written with the old one.
 */
#include "game/flow/ContentKinds.h"

#include "game/flow/GameManager.h"
#include "game/flow/KeepAcrossScenes.h"
#include "game/flow/MainThreadDispatcher.h"
#include "game/flow/MiniGamesData.h"
#include "game/flow/MinigameManager.h"
#include "game/flow/RoutineLoader.h"
#include "game/flow/SimpleMinigame.h"
#include "game/flow/TemplateReference.h"
#include "game/flow/TimerController.h"
#include "game/flow/UnlockProgressView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

// The flow's types are described here, beside their registration, so that the flow's
// headers stay free of the content layer. Every description must be declared before the
// first use below (records are read through them).
void Describe(TypeBuilder<GameManager>& b);
// A further described type needs a declaration in this block and a definition below; a component
// or asset also needs its line in RegisterFlowContentKinds.
void Describe(TypeBuilder<LevelsManager>& b);
void Describe(TypeBuilder<Data>& b);
void Describe(TypeBuilder<DataList>& b);
void Describe(TypeBuilder<MiniGamesData>& b);
void Describe(TypeBuilder<KeepAcrossScenes>& b);
void Describe(TypeBuilder<DestroyComponents>& b);
void Describe(TypeBuilder<TimerController>& b);
void Describe(TypeBuilder<MinigameManager>& b);
void Describe(TypeBuilder<SimpleMinigame>& b);
void Describe(TypeBuilder<TemplateReference>& b);
void Describe(TypeBuilder<MiniGameData>& b);
void Describe(TypeBuilder<MinigameSpawner>& b);
void Describe(TypeBuilder<UnlockProgressView>& b);

// Events are bound as fields and state-changing calls as operations. StarGamePlay keeps this
// spelling because the string is the name content calls. PlayerWon takes a bool, so one operation
// reports both outcomes of a play: true leads to a level increase and OnPlayerWon, false to
// OnPlayerLose alone.
void Describe(TypeBuilder<GameManager>& b) {
    b.Field("OnCreated", &GameManager::OnCreated)
        .Field("OnStart", &GameManager::OnStart)
        .Field("OnAfterStart", &GameManager::OnAfterStart)
        .Field("OnGameLoopStart", &GameManager::OnGameLoopStart)
        .Field("OnGamePlayStart", &GameManager::OnGamePlayStart)
        .Field("OnGamePlayEnd", &GameManager::OnGamePlayEnd)
        .Field("OnPlayerWon", &GameManager::OnPlayerWon)
        .Field("OnPlayerLose", &GameManager::OnPlayerLose)
        .Operation("StartGameLoop", &GameManager::StartGameLoop)
        .Operation("StarGamePlay", &GameManager::StarGamePlay)
        .Operation("EndGamePlay", &GameManager::EndGamePlay)
        .Operation("PlayerWon", &GameManager::PlayerWon)
        .Operation("LoadNextLevel", &GameManager::LoadNextLevel)
        .Operation("Restart", &GameManager::Restart);
}

// The level number is not bound here: it is kept in a global script variable, which IncreaseLevel
// updates before raising onLevelChanged.
void Describe(TypeBuilder<LevelsManager>& b) {
    b.Field("onLevelChanged", &LevelsManager::onLevelChanged)
        .Operation("IncreaseLevel", &LevelsManager::IncreaseLevel);
}

// A record supplies its own name here, since no registration gives it one; a component's name is
// the string passed to RegisterComponent.
void Describe(TypeBuilder<Data>& b) {
    b.Name("Data")
        .Field("name", &Data::name)
        .Field("sceneName", &Data::sceneName)
        .Field("sprite", &Data::sprite)
        .Field("templateName", &Data::templateName)
        .Field("unlockLevel", &Data::unlockLevel);
}

void Describe(TypeBuilder<DataList>& b) {
    b.Name("DataList").Field("version", &DataList::version).Field("dataList", &DataList::dataList);
}

// StartNewLevel is the same method that GameManager::LoadNextLevel calls with 1, so a change to
// its signature affects both this binding and that call.
void Describe(TypeBuilder<MiniGamesData>& b) {
    b.Field("randomLevels", &MiniGamesData::randomLevels)
        .Field("menuScene", &MiniGamesData::menuScene)
        .Field("currentDataVersion", &MiniGamesData::currentDataVersion)
        .Field("coinsRewardSprite", &MiniGamesData::coinsRewardSprite)
        .Field("dataMultipleList", &MiniGamesData::dataMultipleList)
        .Field("currentGameToUnlockSprite", &MiniGamesData::currentGameToUnlockSprite)
        .Field("currentGameToUnlockPercent", &MiniGamesData::currentGameToUnlockPercent)
        .Field("previousGameToUnlockPercent", &MiniGamesData::previousGameToUnlockPercent)
        .Field("currentGameToUnlockName", &MiniGamesData::currentGameToUnlockName)
        .Field("allUnlocked", &MiniGamesData::allUnlocked)
        .Operation("StartNewLevel", &MiniGamesData::StartNewLevel)
        .Operation("LoadNextGame", &MiniGamesData::LoadNextGame)
        .Operation("SetGameToUnlock", &MiniGamesData::SetGameToUnlock)
        .Operation("UpdateCurrentGameUnlockPercent",
                   &MiniGamesData::UpdateCurrentGameUnlockPercent);
}

void Describe(TypeBuilder<KeepAcrossScenes>& b) {
    b.Field("destroyIfPresent", &KeepAcrossScenes::destroyIfPresent)
        .Operation("DestroyIfNeeded", &KeepAcrossScenes::DestroyIfNeeded);
}

void Describe(TypeBuilder<DestroyComponents>& b) {
    b.Field("behaviours", &DestroyComponents::behaviours)
        .Operation("DestroyBehaviours", &DestroyComponents::DestroyBehaviours);
}

// UpdateTimer and UpdateFormattedTimer are bound beside start, stop and reset, so content can call
// them directly as well.
void Describe(TypeBuilder<TimerController>& b) {
    b.Field("time", &TimerController::time)
        .Field("timerFormat", &TimerController::timerFormat)
        .Field("suffix", &TimerController::suffix)
        .Field("OnTimerEnded", &TimerController::OnTimerEnded)
        .Field("OnTimeUpdated", &TimerController::OnTimeUpdated)
        .Field("OnTimeRatioUpdated", &TimerController::OnTimeRatioUpdated)
        .Field("OnTimeUpdatedFormatted", &TimerController::OnTimeUpdatedFormatted)
        .Operation("StartTimer", &TimerController::StartTimer)
        .Operation("StopTimer", &TimerController::StopTimer)
        .Operation("ResetTimer", &TimerController::ResetTimer)
        .Operation("UpdateTimer", &TimerController::UpdateTimer)
        .Operation("UpdateFormattedTimer", &TimerController::UpdateFormattedTimer);
}

// This type gets no kind name below; its members reach content through SimpleMinigame, which names
// it as its base. A field added here becomes available there without a second entry.
void Describe(TypeBuilder<MinigameManager>& b) {
    b.Field("startMiniGameEventName", &MinigameManager::startMiniGameEventName)
        .Field("endMiniGameEventName", &MinigameManager::endMiniGameEventName)
        .Field("progressChangedEventName", &MinigameManager::progressChangedEventName)
        .Field("onCompleteOrRewardWindowClosed", &MinigameManager::onCompleteOrRewardWindowClosed)
        .Field("onGameStartedEventName", &MinigameManager::onGameStartedEventName)
        .Field("onGameEndedEventName", &MinigameManager::onGameEndedEventName)
        .Field("gameEndedActions", &MinigameManager::gameEndedActions)
        .Field("onCompletedOrRewardWindowClosedActions",
               &MinigameManager::onCompletedOrRewardWindowClosedActions)
        .Operation("DispatchEvents", &MinigameManager::DispatchEvents);
}

// Base brings in MinigameManager's description, so a SimpleMinigame entry can also set
// startMiniGameEventName or call DispatchEvents. The inherited onGameStartedEventName and this
// type's onGameStarted are separate members, so their similar strings must both stay.
void Describe(TypeBuilder<SimpleMinigame>& b) {
    b.Base<MinigameManager>()
        .Field("startOnStart", &SimpleMinigame::startOnStart)
        .Field("nextGameDelay", &SimpleMinigame::nextGameDelay)
        .Field("wonEventName", &SimpleMinigame::wonEventName)
        .Field("lostEventName", &SimpleMinigame::lostEventName)
        .Field("resultEventDelay", &SimpleMinigame::resultEventDelay)
        .Field("onGameStarted", &SimpleMinigame::onGameStarted)
        .Field("onGameEnded", &SimpleMinigame::onGameEnded)
        .Field("onWon", &SimpleMinigame::onWon)
        .Field("onLost", &SimpleMinigame::onLost)
        .Operation("StartPlay", &SimpleMinigame::StartPlay)
        .Operation("ReportResult", &SimpleMinigame::ReportResult)
        .Operation("Win", &SimpleMinigame::Win)
        .Operation("Lose", &SimpleMinigame::Lose)
        .Operation("LoadNextGame", &SimpleMinigame::LoadNextGame);
}

// This description is also declared in the header because kinds of other modules hold the record;
// changing a string here affects their content too.
void Describe(TypeBuilder<TemplateReference>& b) {
    b.Name("TemplateReference").Field("templateName", &TemplateReference::templateName);
}

// This record's name is one letter away from the asset kind MiniGamesData, so take care which of
// the two is meant.
void Describe(TypeBuilder<MiniGameData>& b) {
    b.Name("MiniGameData")
        .Field("templates", &MiniGameData::templates)
        .Field("spawnEventName", &MiniGameData::spawnEventName);
}

// Only the list is bound and no operation, so through this description content can configure the
// spawner but not call it.
void Describe(TypeBuilder<MinigameSpawner>& b) {
    b.Field("miniGames", &MinigameSpawner::miniGames);
}

// Publish and Refresh are bound as two operations, so content can invoke either by name.
void Describe(TypeBuilder<UnlockProgressView>& b) {
    b.Field("bar", &UnlockProgressView::bar)
        .Field("nameLabel", &UnlockProgressView::nameLabel)
        .Field("picture", &UnlockProgressView::picture)
        .Field("percent", &UnlockProgressView::percent)
        .Field("name", &UnlockProgressView::name)
        .Field("sprite", &UnlockProgressView::sprite)
        .Field("allUnlocked", &UnlockProgressView::allUnlocked)
        .Field("allUnlockedText", &UnlockProgressView::allUnlockedText)
        .Field("publishOnEnable", &UnlockProgressView::publishOnEnable)
        .Operation("Publish", &UnlockProgressView::Publish)
        .Operation("Refresh", &UnlockProgressView::Refresh);
}

// The registry is obtained from the world passed in, so the call must come before content naming
// these kinds is read into that world. The strings are the kind names content uses and must stay
// distinct.
void RegisterFlowContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<GameManager>("GameManager");
    kinds.RegisterComponent<LevelsManager>("LevelsManager");
    kinds.RegisterDataAsset<MiniGamesData>("MiniGamesData");
    kinds.RegisterComponent<RoutineLoader>("RoutineLoader");
    kinds.RegisterComponent<KeepAcrossScenes>("KeepAcrossScenes");
    kinds.RegisterComponent<DestroyComponents>("DestroyComponents");
    kinds.RegisterComponent<MainThreadDispatcher>("MainThreadDispatcher");
    kinds.RegisterComponent<TimerController>("TimerController");
    kinds.RegisterComponent<SimpleMinigame>("SimpleMinigame");
    kinds.RegisterComponent<MinigameSpawner>("MinigameSpawner");
    kinds.RegisterComponent<UnlockProgressView>("UnlockProgressView");
    // The script action is registered through the script layer's own function, which takes the
    // world instead of the registry reference used above.
    platform::vscript::RegisterScriptKind<ActionLoadNextMinigame>(world, "ActionLoadNextMinigame");
}

}  // namespace breakroom::game
