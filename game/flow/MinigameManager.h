#pragma once
// The base of a minigame's logic. It listens on the named-event bus for the start, end,
// progress and result-window-closed events named in the scene, turns them into its hooks,
// re-broadcasts start and end under further names, and runs action lists when the game ends
// and when the result window closes. It does not guard against a second end event.

#include <string>
#include <vector>

#include "game/flow/TemplateReference.h"
#include "platform/engine/World.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {

class MinigameManager : public platform::engine::Component {
public:
    std::string startMiniGameEventName;
    std::string endMiniGameEventName;
    std::string progressChangedEventName;
    std::string onCompleteOrRewardWindowClosed;
    std::vector<std::string> onGameStartedEventName;
    std::vector<std::string> onGameEndedEventName;
    platform::vscript::ActionList gameEndedActions;
    platform::vscript::ActionList onCompletedOrRewardWindowClosedActions;

    void StartGame(platform::engine::SceneObject* invoker);
    void EndGame(platform::engine::SceneObject* invoker);
    void DispatchEvents(const std::vector<std::string>& names);

    virtual void OnCompleteOrRewardWindowClosed(platform::engine::SceneObject* invoker);
    virtual void ProgressChanged(platform::engine::SceneObject* invoker) = 0;
    virtual void GameStarted() = 0;
    virtual void GameEnded() = 0;
    virtual void Initialize() = 0;

    bool gameEnded() const { return _gameEnded; }

protected:
    void Awake() override;
    void OnDestroy() override;

    bool _gameEnded = false;

private:
    // The bound forms of the virtual hooks: a member pointer calls the deriving kind's own.
    void Progress(platform::engine::SceneObject* invoker) { ProgressChanged(invoker); }
    void Closed(platform::engine::SceneObject* invoker) { OnCompleteOrRewardWindowClosed(invoker); }
    void Subscriptions(bool subscribe);
};

// One spawn list: the next template of `templates` each time `spawnEventName` arrives.
struct MiniGameData {
    std::vector<TemplateReference> templates;  // an entry may be empty
    std::string spawnEventName;
    std::int32_t _currentMiniGameIndex = 0;

    void Initialize();
    void SpawnMiniGame(platform::engine::SceneObject* invoker);
    void IncreaseIndex();
    void Shutdown();  // removes the subscription
};

class MinigameSpawner : public platform::engine::Component {
public:
    // Records subscribe when the spawner is made; their addresses must not change after that.
    std::vector<MiniGameData> miniGames;

protected:
    void Awake() override;
    // The bus outlives scenes: records leave it with their spawner.
    void OnDestroy() override;
};

// A scripting action that goes on at once and does nothing else (the next minigame is loaded by
// the catalogue's LoadNextGame).
class ActionLoadNextMinigame : public platform::vscript::Action {
public:
    bool InstantExecute(platform::engine::SceneObject*, platform::vscript::ActionList&,
                        int) override {
        return true;
    }
};

}  // namespace breakroom::game
