/*
 * Connects minigame logic and template spawning to the named-event bus. A manager subscribes on
 * Awake, and each arriving event calls a hook of the deriving class before anything is sent on.
 * Spawn records subscribe on their own and step through their templates in a circle.
 */
#include "game/flow/MinigameManager.h"

#include "platform/vscript/EventBus.h"

namespace breakroom::game {

using namespace platform::engine;
using platform::vscript::EventBus;
using Subscriber = EventBus::Subscriber;

// One routine serves both directions, so the same names and bindings are removed as were added.
// The event names must therefore stay unchanged between Awake and OnDestroy.
void MinigameManager::Subscriptions(bool subscribe) {
    EventBus& bus = EventBus::Of(world());
    auto apply = [&](const std::string& name, Subscriber s) {
        if (subscribe) {
            bus.Subscribe(name, s);
        } else {
            bus.Unsubscribe(name, s);
        }
    };
    apply(startMiniGameEventName, Subscriber::Bind<&MinigameManager::StartGame>(*this));
    apply(endMiniGameEventName, Subscriber::Bind<&MinigameManager::EndGame>(*this));
    apply(progressChangedEventName, Subscriber::Bind<&MinigameManager::Progress>(*this));
    apply(onCompleteOrRewardWindowClosed, Subscriber::Bind<&MinigameManager::Closed>(*this));
}

void MinigameManager::Awake() {
    // Subscribed first, so events dispatched from within Initialize already reach this manager.
    Subscriptions(true);
    Initialize();
}

void MinigameManager::OnDestroy() {
    if (!EventBus::Of(world()).IsShuttingDown())
        Subscriptions(false);
}

void MinigameManager::StartGame(SceneObject*) {
    // Set before the hook and the further events, so whatever they run already reads the new
    // state.
    _gameEnded = false;
    GameStarted();
    DispatchEvents(onGameStartedEventName);
}

void MinigameManager::EndGame(SceneObject*) {
    _gameEnded = true;
    // The deriving class finishes its own work before listeners hear of the end, and the action
    // list starts last.
    GameEnded();
    DispatchEvents(onGameEndedEventName);
    gameEndedActions.Run(*this, &gameObject());
}

void MinigameManager::OnCompleteOrRewardWindowClosed(SceneObject*) {
    onCompletedOrRewardWindowClosedActions.Run(*this, &gameObject());
}

void MinigameManager::DispatchEvents(const std::vector<std::string>& names) {
    EventBus& bus = EventBus::Of(world());
    for (const std::string& name : names)
        bus.Dispatch(name, &gameObject());
}

void MiniGameData::Initialize() {
    if (World* w = World::Current())
        EventBus::Of(*w).Subscribe(spawnEventName,
                                   Subscriber::Bind<&MiniGameData::SpawnMiniGame>(*this));
}

void MiniGameData::Shutdown() {
    if (World* w = World::Current())
        EventBus::Of(*w).Unsubscribe(spawnEventName,
                                     Subscriber::Bind<&MiniGameData::SpawnMiniGame>(*this));
}

void MiniGameData::IncreaseIndex() {
    if (templates.empty())
        return;
    // Wraps round: with 3 templates the index runs 0, 1, 2, 0.
    _currentMiniGameIndex =
        (_currentMiniGameIndex + 1) % static_cast<std::int32_t>(templates.size());
}

void MiniGameData::SpawnMiniGame(SceneObject*) {
    if (templates.empty())
        return;
    const TemplateReference& entry = templates[static_cast<std::size_t>(_currentMiniGameIndex)];
    // Advanced before instantiating, so a spawn event raised meanwhile gets the next template. An
    // empty entry still uses up its turn.
    IncreaseIndex();
    if (entry.HasTemplate())
        entry.Instantiate();
}

void MinigameSpawner::Awake() {
    for (MiniGameData& record : miniGames)
        record.Initialize();
}

void MinigameSpawner::OnDestroy() {
    for (MiniGameData& record : miniGames)
        record.Shutdown();
}

}  // namespace breakroom::game
