/*
 * Composes levels from the catalogue and moves play through them. StartNewLevel filters the list
 * by the level counter, queues a random draw and hands over to LoadNextGame, which takes one
 * record at a time and loads it through SceneHelper. SceneHelper keeps a single pending scene name
 * and callback, and the callback puts the level template into the loaded scene. Separately,
 * SetGameToUnlock chooses the two records between which UpdateCurrentGameUnlockPercent measures
 * progress, so it has to run first.
 */
#include "game/flow/MiniGamesData.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/foundation/RandomSelection.h"
#include "platform/engine/World.h"
#include "platform/vscript/FadeOverlay.h"
#include "platform/vscript/SceneTransition.h"

namespace breakroom::game {

using namespace platform::engine;
using platform::vscript::Value;

namespace {
constexpr float kFadeSeconds = 1.0f;
}

bool Data::Unlocked() const {
    return LevelsManager::CurrentLevel() >= unlockLevel;
}

void Data::Load() const {
    World* w = World::Current();
    if (!w)
        return;
    std::string scene = sceneName.empty() ? w->scenes().activeSceneName() : sceneName;
    Data self = *this;  // the callback outlives the queue entry
    SceneHelper::LoadSceneFade(std::move(scene), LoadSceneMode::Single, kFadeSeconds,
                               Color::Black(), [self] { self.InstantiateTemplate(); });
}

void Data::InstantiateTemplate() const {
    World* w = World::Current();
    if (!w)
        return;
    w->log.Info("Instantiating level");
    if (templateName.empty())
        return;
    if (const auto* tmpl = w->resources.Load<ObjectTemplate>(templateName))
        w->Instantiate(*tmpl);
}

MiniGamesData* MiniGamesData::Instance() {
    (void)&_reset;
    // The lookup is repeated until it yields an asset, so a call made before a world exists
    // returns nullptr without spoiling later calls.
    if (!_instance) {
        if (World* w = World::Current())
            _instance = Ref<MiniGamesData>(w->resources.Load<MiniGamesData>(kResourceName));
    }
    return _instance.Get();
}

std::vector<Data>* MiniGamesData::dataList() {
    std::string version = currentDataVersion.Get(nullptr).ToText();
    // The version is read on every call, so a changed variable switches lists. The cached pointer
    // leads into dataMultipleList, which must not be resized while it is set.
    if (_dataList && _dataList->version == version)
        return &_dataList->dataList;
    for (DataList& list : dataMultipleList) {
        if (list.version == version) {
            _dataList = &list;
            return &list.dataList;
        }
    }
    if (World* w = World::Current()) {
        w->log.Error("\"{}\" has no minigame list for the version '{}'", kResourceName, version);
    }
    return nullptr;
}

void MiniGamesData::StartNewLevel(std::int32_t subLevelsCount) {
    std::vector<Data>* list = dataList();
    if (!list)
        return;
    // A strict order (the catalogue's comparison never answers "equal", which sorting
    // algorithms may not be given); minigames of one level keep their authored order.
    std::stable_sort(list->begin(), list->end(),
                     [](const Data& x, const Data& y) { return x.unlockLevel < y.unlockLevel; });
    _availableScenes.clear();
    const std::int32_t level = LevelsManager::CurrentLevel();
    // With 5 records and randomLevels off, level 3 draws only from minigames with unlockLevel 3,
    // while level 5 draws from all with unlockLevel up to 5. An exact level that no record matches
    // leaves the queue empty, and LoadNextGame then goes to the menu.
    const bool exact = !randomLevels && level < static_cast<std::int32_t>(list->size());
    std::vector<Data> candidates;
    for (const Data& d : *list) {
        if (exact ? d.unlockLevel == level : d.unlockLevel <= level)
            candidates.push_back(d);
    }
    // Keeps the indexing below in range: 3 asked with 2 candidates gives 2. A count of zero or
    // less queues nothing.
    subLevelsCount = std::min(subLevelsCount, static_cast<std::int32_t>(candidates.size()));
    // Shuffled before the cut, so the draw is random among all candidates and takes no list
    // position twice.
    Shuffle(candidates);
    for (std::int32_t i = 0; i < subLevelsCount; ++i)
        _availableScenes.push_back(candidates[static_cast<std::size_t>(i)]);
    Shuffle(_availableScenes);
    // Counted before LoadNextGame takes the first record off the queue, so it is the size of the
    // whole level.
    MiniGamesCount = static_cast<std::int32_t>(_availableScenes.size());
    LoadNextGame();
}

void MiniGamesData::LoadNextGame() {
    if (!_availableScenes.empty()) {
        // The record leaves the queue before its load starts, so the next call goes on with the
        // one after it.
        Data next = std::move(_availableScenes.front());
        _availableScenes.erase(_availableScenes.begin());
        next.Load();
        return;
    }
    if (World* w = World::Current())
        w->log.Info("No scenes to load loading menu");
    SceneHelper::LoadSceneFade(menuScene, LoadSceneMode::Single, kFadeSeconds, Color::Black(),
                               nullptr);
}

// Takes the first pictured record above the current level in list order, which is the nearest
// unlock once StartNewLevel has sorted the list.
void MiniGamesData::SetGameToUnlock() {
    std::vector<Data>* list = dataList();
    if (!list || list->empty())
        return;
    const std::int32_t level = LevelsManager::CurrentLevel();
    int index = -1;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].unlockLevel > level && (*list)[i].sprite) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (World* w = World::Current())
        w->log.Info("{} - CurrentLevel - {}", index, level);
    if (index == -1) {
        // Nothing pictured is left to unlock: both records become the same one, and the flag makes
        // UpdateCurrentGameUnlockPercent publish full bars.
        _lastGameUnLocked = _currentGameToUnlock = list->back();
        _sameUnlockRecord = true;
        currentGameToUnlockSprite.Set(nullptr, Value(coinsRewardSprite.Get()));
        return;
    }
    // Position 0 stands in when no pictured minigame is unlocked yet. Otherwise the scan runs to
    // the end and keeps the last match.
    int last = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].unlockLevel <= level && (*list)[i].sprite)
            last = static_cast<int>(i);
    }
    _lastGameUnLocked = (*list)[static_cast<std::size_t>(last)];
    _currentGameToUnlock = (*list)[static_cast<std::size_t>(index)];
    _sameUnlockRecord = last == index;
    currentGameToUnlockName.Set(nullptr, Value(_currentGameToUnlock->name));
    currentGameToUnlockSprite.Set(nullptr, Value(_currentGameToUnlock->sprite.Get()));
}

void MiniGamesData::UpdateCurrentGameUnlockPercent() {
    // Also taken before SetGameToUnlock has chosen anything, since the flag starts out true.
    if (_sameUnlockRecord || !_currentGameToUnlock || !_lastGameUnLocked) {
        previousGameToUnlockPercent.Set(nullptr, Value(1.0f));
        currentGameToUnlockPercent.Set(nullptr, Value(1.0f));
        allUnlocked.Set(nullptr, Value(true));
        return;
    }
    const auto level = static_cast<float>(LevelsManager::CurrentLevel());
    // With the last unlock at level 2, the next at 6 and the counter at 4, done is 2 and span is
    // 4: current becomes 0.5 and previous 0.25.
    const float done = level - static_cast<float>(_lastGameUnLocked->unlockLevel);
    const float span =
        static_cast<float>(_currentGameToUnlock->unlockLevel - _lastGameUnLocked->unlockLevel);
    // Two records of the same unlock level: nothing is left between them, so the bar is full
    // (the ratio itself would be a division by zero).
    const float current = span != 0 ? done / span : 1.0f;
    // The share one level earlier. It is held at 0 while done is below 2, since at done 0 the
    // formula would turn negative.
    const float previous = done < 2 ? 0.0f : (span != 0 ? (done - 1) / span : 1.0f);
    previousGameToUnlockPercent.Set(nullptr, Value(previous));
    currentGameToUnlockPercent.Set(nullptr, Value(current));
    allUnlocked.Set(nullptr, Value(false));
}

void SceneHelper::LoadSceneFade(std::string scene, LoadSceneMode mode, float duration, Color color,
                                std::function<void()> loadComplete) {
    World* w = World::Current();
    if (!w)
        return;
    // Name and callback are stored before the transition starts, so OnSceneLoaded has them when
    // the load arrives. The name is copied because `scene` is moved from below.
    sceneName = scene;
    loadCompleted = std::move(loadComplete);
    auto& transition = platform::vscript::SceneTransition::Of(*w);
    // One subscription at a time: a second load before the first completes replaces it, so
    // the callback runs once.
    if (_subscribedWorld != w) {
        // The recorded world is null or another one here, so this only clears the old record.
        Unsubscribe();
        _token = w->scenes().sceneLoaded.Add(&SceneHelper::OnSceneLoaded);
        _subscribedWorld = w;
    }
    SceneObject* overlay =
        transition.Start(transition.OverlayTemplate(), std::move(scene), mode, duration);
    if (overlay) {
        if (auto* fade = overlay->GetComponentInChildren<platform::vscript::FadeOverlay>(true))
            fade->color = color;
    }
}

void SceneHelper::OnSceneLoaded(Scene& loaded, LoadSceneMode) {
    // Loads of other scenes pass by, and the subscription stays for the awaited one.
    if (loaded.name() != sceneName)
        return;
    // The callback is taken out and the state cleared before it runs, so a callback that starts
    // another LoadSceneFade does not have its new registration wiped.
    auto callback = std::move(loadCompleted);
    loadCompleted = nullptr;
    Unsubscribe();
    if (callback)
        callback();
}

void SceneHelper::Unsubscribe() {
    // The token belongs to the recorded world. When that world is not the current one, its pointer
    // is only compared and never followed, as the world may be gone.
    if (_subscribedWorld && World::Current() == _subscribedWorld)
        _subscribedWorld->scenes().sceneLoaded.Remove(_token);
    _subscribedWorld = nullptr;
    _token = 0;
}

}  // namespace breakroom::game
