#pragma once
// ReorderableLeaderboard: the ladder the player climbs after a won level. It fills a vertical
// scroll view with rival rows (random names, ranks just better than the player's) above the
// player's own row, then moves the player past every rival, one swap at a time: the view
// scrolls to the rival above, the two rows fly to each other's place (the rival under the
// player, who punches over it) and drop back into the list, exchanged. When the player has
// passed the last rival, OnCompleteEvent runs.
//
// With n rivals and player rank R the list reads R - n ... R - 1, then the player with R;
// rivals are fewer than R, so the top rival is never above #1. The player's row is made once
// and kept; the rivals are made per showing and destroyed by ClearFunctions. One climb runs
// at a time, and every tween and wait of a climb is tied to the rows and to this list, so a
// list or a row that goes ends them.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/ui/leaderboard/ReorderableLeaderBoardItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScrollRect.h"

namespace breakroom::game {

class LevelsData;

class ReorderableLeaderboard : public platform::engine::Component {
public:
    static constexpr float kDefaultEaseSpeed = 2;

    // Editor-set fields.
    platform::engine::Ref<platform::ui::ScrollRect> scrollRect;
    platform::engine::Ref<LevelsData> levelsData;
    platform::engine::Ref<platform::engine::ObjectTemplate> otherPlayerSourceObject;
    platform::engine::Ref<platform::engine::ObjectTemplate> mainPlayerSourceObject;
    // Divides every duration of the climb; content must give a number above 0.
    float easeSpeedOverride = kDefaultEaseSpeed;
    platform::tween::Ease easeScrollView = platform::tween::Ease::InQuad;
    platform::tween::Ease easeToType = platform::tween::Ease::InCubic;
    platform::tween::Ease easeFromType = platform::tween::Ease::OutBounce;

    // Runs when a climb has passed every rival (at once when there is none to pass).
    platform::engine::Event<> OnCompleteEvent;

    // ReconfigureForActorsCount(num), then RetrieveCurrentIndex().
    void Initialize(std::int32_t num);
    // Makes `spawnCount` rival rows (fewer when the player's rank leaves no room for them),
    // the player's row when there is none yet, numbers them and puts the player last.
    void ReconfigureForActorsCount(std::int32_t spawnCount);
    // The index of the rival just above the player.
    void RetrieveCurrentIndex();
    // Starts the climb from the rival above the player. Nothing while a climb runs.
    void BeginPlayerLadderClimb();
    // Scrolls to the rival above the player, then runs `callback`; nothing when no rival is
    // above.
    void SetNormalizedPositionForCurrentIndex(std::function<void()> callback);
    // 1 - k / rows, clamped to 0..1, for the rival index k.
    float GetVerticalOffsetForCurrentIndex() const;
    // Swaps the two rows' places in the list, with their moves.
    void ExchangeItemPositions(ReorderableLeaderBoardItem& from, ReorderableLeaderBoardItem& to);
    void PopulateReorderableItems();
    void PopulateAllLocationsInLeaderboard(std::int32_t lowerTrophyCount);
    void ExecuteConfigure(const std::vector<ReorderableLeaderBoardItem*>& rows);
    // Destroys the rival rows; the player's row stays for the next showing.
    void ClearFunctions();

    // For the window, tools and tests.
    const std::vector<platform::engine::Ref<ReorderableLeaderBoardItem>>& Rivals() const {
        return _reorderableItems;
    }
    ReorderableLeaderBoardItem* PlayerItem() const { return _mainPlayerItem.Get(); }
    std::int32_t PlayerIndex() const { return _playerIndex; }
    std::int32_t CurrentTrophyCount() const { return _currentTrophyCount; }
    bool IsClimbing() const { return _climbing; }
    // The divisor the climb uses: easeSpeedOverride, or the default when it is not above 0.
    float EaseSpeed() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::engine::SceneObject* ContentObject() const;
    void ScrollStep();
    void SwapStep();
    void SwapMoveDone();
    void AfterSwap();
    void NextStep();
    void Complete();
    // Ends the climb in progress, its scroll, waits and moves, without their callbacks.
    // With `dropRows` the two rows of a swap under way go back into the list at their slots.
    void StopClimb(bool dropRows);

    std::vector<platform::engine::Ref<ReorderableLeaderBoardItem>> _reorderableItems;
    std::vector<ReorderableLeaderBoardItem*> _rowsScratch;
    platform::engine::Ref<ReorderableLeaderBoardItem> _mainPlayerItem;
    std::int32_t _playerIndex = -1;
    std::int32_t _currentTrophyCount = -1;
    bool _mainPlayerAlreadyExists = false;
    bool _climbing = false;
    int _movesDone = 0;
    std::function<void()> _scrollCallback;
    platform::tween::Tween _scrollTween;
    platform::engine::Ref<ReorderableLeaderBoardItem> _swapFrom;
    platform::engine::Ref<ReorderableLeaderBoardItem> _swapTo;
};

}  // namespace breakroom::game
