#pragma once
// The catalogue of minigames and the composer of levels: the data asset "Mini Games Data".
// A level is a shuffled queue of minigames drawn by the level counter; LoadNextGame loads the
// next one behind a fade, and the menu scene once the queue is empty. It also publishes which
// minigame the player unlocks next and how far the player has come towards it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ClassState.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

// One minigame of the catalogue.
struct Data {
    std::string name;
    std::string sceneName;  // empty: the active scene is reloaded
    platform::engine::Ref<platform::engine::Resource>
        sprite;                // its picture; only those with one count for unlocking
    std::string templateName;  // instantiated into the scene once it has loaded
    std::int32_t unlockLevel = 0;

    const std::string& Name() const { return name; }
    const std::string& SceneName() const { return sceneName; }
    platform::engine::Resource* Sprite() const { return sprite.Get(); }
    std::int32_t UnlockLevel() const { return unlockLevel; }
    bool Unlocked() const;

    // Loads its scene behind the fade, then instantiates its template.
    void Load() const;
    void InstantiateTemplate() const;
};

// One version of the list, matched by name against the version variable.
struct DataList {
    std::string version;
    std::vector<Data> dataList;

    DataList() = default;
    explicit DataList(std::vector<Data> list) : dataList(std::move(list)) {}
    const std::string& Version() const { return version; }
    // (The list itself; `Data` is the name of the record type in C++.)
    std::vector<breakroom::game::Data>& GetData() { return dataList; }
};

class MiniGamesData : public platform::engine::DataAsset {
public:
    static constexpr const char* kResourceName = "Mini Games Data";

    static MiniGamesData* Instance();
    // The number of minigames of the level composed last.
    static inline std::int32_t MiniGamesCount = 0;

    bool randomLevels = false;
    std::string menuScene;
    platform::vscript::VariableReference currentDataVersion;
    platform::engine::Ref<platform::engine::Resource> coinsRewardSprite;
    std::vector<DataList> dataMultipleList;
    platform::vscript::VariableReference currentGameToUnlockSprite, currentGameToUnlockPercent,
        previousGameToUnlockPercent, currentGameToUnlockName, allUnlocked;

    // The minigames of the version in force; nullptr (logged) when no list has that version.
    std::vector<Data>* dataList();

    // Composes a level of at most subLevelsCount minigames and loads the first.
    void StartNewLevel(std::int32_t subLevelsCount);
    // Loads the next minigame of the level, or the menu scene when none is left.
    void LoadNextGame();
    void SetGameToUnlock();
    void UpdateCurrentGameUnlockPercent();
    // The catalogue's order: -1 when x unlocks before y, otherwise 1.
    static int Comparison(const Data& x, const Data& y) {
        return x.unlockLevel < y.unlockLevel ? -1 : 1;
    }

    // The queue of the current level, for tests and tools.
    const std::vector<Data>& availableScenes() const { return _availableScenes; }

private:
    DataList* _dataList = nullptr;
    std::vector<Data> _availableScenes;
    // The next minigame to unlock and the last one unlocked, as SetGameToUnlock chose them:
    // copies, not addresses into the list, since StartNewLevel sorts the list in place.
    // `_sameUnlockRecord` says both came from one position of the list (also when neither is
    // chosen).
    std::optional<Data> _currentGameToUnlock;
    std::optional<Data> _lastGameUnLocked;
    bool _sameUnlockRecord = true;

    static inline platform::engine::Ref<MiniGamesData> _instance;
    static inline platform::engine::ClassStateReset _reset{[] {
        _instance.Reset();
        MiniGamesCount = 0;
    }};
};

// Loads a scene behind a full-screen colour fade and calls back once that scene has loaded.
class SceneHelper {
public:
    SceneHelper() = delete;

    static void LoadSceneFade(std::string scene, platform::engine::LoadSceneMode mode,
                              float duration, platform::engine::Color color,
                              std::function<void()> loadComplete);
    static void OnSceneLoaded(platform::engine::Scene& loaded,
                              platform::engine::LoadSceneMode mode);

    static inline std::string sceneName;
    static inline std::function<void()> loadCompleted;

private:
    static inline platform::engine::World* _subscribedWorld = nullptr;
    static inline platform::engine::ListenerToken _token = 0;
    static void Unsubscribe();
    static inline platform::engine::ClassStateReset _reset{[] {
        sceneName.clear();
        loadCompleted = nullptr;
        _subscribedWorld = nullptr;
        _token = 0;
    }};
};

}  // namespace breakroom::game
