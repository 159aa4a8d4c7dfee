#pragma once
// ReorderableLeaderBoardItem: one row of the leaderboard ladder: a rank, a name and a trophy
// count. A row can lift itself out of its list (a placeholder keeps its slot, so the rows
// around it stay where they are), fly to another place and drop back in at a new index.
//
// The player's row (isYou) keeps its rank in a variable, by default the saved global
// "LeaderboardRank": a negative (or absent) value means no rank yet, and the first read draws
// one from 5000 to 7999 and stores it. Each swap it takes lowers the rank by one, never below 1.
//
// A row's tweens and waits are tied to it: destroying the row ends them, without their
// callbacks.

#include <cstdint>
#include <functional>

#include "game/flow/GameManager.h"
#include "game/minigames/dodgeball/PlayerIdentity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/TextGraphic.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ReorderableLeaderBoardItem : public platform::engine::Component {
public:
    // The global variable that holds the player's rank unless content names another.
    static constexpr const char* kRankVariable = kLeaderboardRankVariable;
    // The range a first rank is drawn from (both ends included).
    static constexpr std::int32_t kFirstRankMin = 5000;
    static constexpr std::int32_t kFirstRankMax = 7999;

    // Editor-set fields.
    float translationDuration = 0.5f;  // seconds of a move before the speed divisor
    bool isYou = false;
    platform::engine::Ref<platform::ui::TextGraphic> currentRankText;
    platform::engine::Ref<platform::ui::TextGraphic> characterNameText;
    platform::engine::Ref<platform::ui::TextGraphic> trophyCountText;
    // Where the player's rank lives; read and written on the player's row only.
    platform::vscript::VariableReference currentLevelNumber =
        platform::vscript::VariableReference::Global(kRankVariable);

    // Run-time state.
    bool hasStarted = false;  // a move is in progress
    PlayerIdentity myIdentity;
    std::int32_t numberInLeaderboard = 0;

    std::int32_t FromIndex() const { return _fromIndex; }
    platform::engine::SceneObject* FakeElement() const { return _fakeElement.Get(); }
    bool IsYou() const { return isYou; }
    // The list content the row belongs to (its parent when it first lifted out or started).
    platform::engine::SceneObject* Content() const { return _content.Get(); }

    // A rival's row: its identity, rank and trophies, and its labels.
    void Init(PlayerIdentity identity, std::int32_t currentLocationInLeaderboard,
              std::int32_t trophyCount);
    void SetTrophyText(std::int32_t trophyCount);
    // The rank label: "#" and numberInLeaderboard.
    void SetLeaderboardNumberText();

    // Lifts the row out of the list: a placeholder named "Fake" of the row's size takes its
    // slot, and the row moves under the content's parent, keeping its place on screen. Nothing
    // while a move is in progress.
    void OnBeginTransition();
    // Moves the row to `targetPosition` (world) over translationDuration / easeSpeedOverride
    // seconds; at the end runs `callback`, then the player's row takes one rank better (and
    // stores it), a rival's one rank worse. The player's row also punches its scale.
    void MoveItemsTween(platform::engine::Vec3 targetPosition, std::function<void()> callback,
                        float easeSpeedOverride, platform::tween::Ease easeType);
    // Drops the row back into the list at `newSiblingIndex` and removes the placeholder.
    // Logged and ignored without a move in progress.
    void OnEndTransition(std::int32_t newSiblingIndex);

    // The player's rank (drawn and stored when unset); -1 on a rival's row.
    std::int32_t GetCurrentLevel();

protected:
    void Awake() override;
    void Start() override;

private:
    void StoreRank(std::int32_t rank);
    void EndMove();
    // The placeholder, made when the row wakes and kept (inactive, under the row) between
    // moves, so that a climb makes and destroys no object per swap.
    platform::engine::SceneObject& Placeholder();

    platform::engine::Ref<platform::engine::SceneObject> _content;
    platform::engine::Ref<platform::engine::SceneObject> _fakeElement;
    platform::engine::Ref<platform::engine::SceneObject> _placeholder;
    std::int32_t _fromIndex = 0;
    std::function<void()> _moveCallback;
};

}  // namespace breakroom::game
