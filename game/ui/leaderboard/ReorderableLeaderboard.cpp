/*
 * Builds a ranked list of rows inside a scroll view and walks the player's row up through it as a
 * chain of callbacks. The rows must be made and numbered and the player put last before
 * RetrieveCurrentIndex, because the player's sibling index gives the first rival to pass.
 * BeginPlayerLadderClimb then goes round ScrollStep, SwapStep, ExchangeItemPositions, SwapMoveDone
 * and NextStep, with _playerIndex as the loop counter and _climbing as the guard against a second
 * run. StopClimb cuts that chain at whichever link is waiting.
 */
#include "game/ui/leaderboard/ReorderableLeaderboard.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/DebugLog.h"
#include "game/minigames/dodgeball/LevelsData.h"
#include "game/minigames/dodgeball/PlayerIdentities.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenRunner.h"

namespace breakroom::game {

using namespace platform;
using engine::Ref;
using engine::SceneObject;

void ReorderableLeaderboard::Awake() {
    world().Service<tween::TweenRunner>().Init();
}

void ReorderableLeaderboard::OnDestroy() {
    // The climb's scroll and waits call back into this list: they end with it, and so do the
    // moves of rows that outlive it.
    StopClimb(false);
}

void ReorderableLeaderboard::StopClimb(bool dropRows) {
    auto& runner = world().Service<tween::TweenRunner>();
    runner.Kill(*this);
    // The scroll tween is targeted at the scroll view, not at this list, so the kill by target
    // above does not cover it.
    _scrollTween.Kill();
    for (const Ref<ReorderableLeaderBoardItem>& row : {_swapFrom, _swapTo})
        if (ReorderableLeaderBoardItem* r = row.Get()) {
            // Killing the move first keeps its end callback from counting into an abandoned swap.
            // Each row then returns to its own FromIndex(), which undoes the swap: a player lifted
            // from slot 3 and a rival from slot 2 go back to 3 and 2. Between swaps hasStarted is
            // false and the rows are left alone.
            runner.Kill(r->gameObject());
            if (dropRows && r->hasStarted)
                r->OnEndTransition(r->FromIndex());
        }
    _scrollCallback = nullptr;
    _climbing = false;
}

float ReorderableLeaderboard::EaseSpeed() const {
    // The result is used as a divisor, so zero, negative, NaN and infinite settings all fall back
    // to the default.
    return std::isfinite(easeSpeedOverride) && easeSpeedOverride > 0 ? easeSpeedOverride
                                                                     : kDefaultEaseSpeed;
}

SceneObject* ReorderableLeaderboard::ContentObject() const {
    ui::ScrollRect* view = scrollRect.Get();
    return view ? view->content.Get() : nullptr;
}

void ReorderableLeaderboard::Initialize(std::int32_t num) {
    ReconfigureForActorsCount(num);
    RetrieveCurrentIndex();
}

void ReorderableLeaderboard::ReconfigureForActorsCount(std::int32_t spawnCount) {
    SceneObject* content = ContentObject();
    if (!content) {
        world().log.Error("The leaderboard on '{}' has no scroll view content to fill",
                          gameObject().Path());
        return;
    }
    // Only the first showing makes the player's row; later ones reuse it, wherever the last climb
    // left it in the list.
    if (!_mainPlayerItem) {
        const engine::ObjectTemplate* source = mainPlayerSourceObject.Get();
        SceneObject* made =
            source ? world().Instantiate(*source, engine::InstantiateParams{.parent = content})
                   : nullptr;
        auto* item = made ? made->GetComponent<ReorderableLeaderBoardItem>() : nullptr;
        if (!item) {
            world().log.Error("The leaderboard on '{}' has no player row template with a {}",
                              gameObject().Path(), "ReorderableLeaderBoardItem");
            if (made)
                world().Destroy(*made);
            return;
        }
        item->isYou = true;
        _mainPlayerItem = item;
        _mainPlayerAlreadyExists = true;
    }
    ReorderableLeaderBoardItem& player = *_mainPlayerItem;

    // Ranks start at 1: a player ranked R has at most R - 1 rivals above.
    const std::int32_t rank = player.GetCurrentLevel();
    // The inner max keeps the upper bound from going under 0, which std::clamp needs. With rank 4
    // and 150 asked for, the bound is 3 and the rivals get ranks 1 to 3; with rank 1 there are
    // none.
    const std::int32_t count = std::clamp(spawnCount, 0, std::max(rank - 1, 0));
    const engine::ObjectTemplate* rival = otherPlayerSourceObject.Get();
    if (count > 0 && !rival)
        world().log.Error("The leaderboard on '{}' has no rival row template", gameObject().Path());
    for (std::int32_t i = 0; rival && i < count; ++i) {
        SceneObject* made =
            world().Instantiate(*rival, engine::InstantiateParams{.parent = content});
        // The copies come from one template, so the first one without the component ends the loop
        // instead of logging the same error for each.
        if (made && !made->GetComponent<ReorderableLeaderBoardItem>()) {
            world().log.Error("The rival row template of '{}' has no ReorderableLeaderBoardItem",
                              gameObject().Path());
            world().Destroy(*made);
            break;
        }
    }

    const LevelsData* levels = levelsData.Get();
    // The player shows one more than the current level and the rivals one less than the player: at
    // level 12 that is 13 against 12. Without levels data the player shows 1 and the rivals 0.
    _currentTrophyCount = (levels ? levels->CurrentLevel() : 0) + 1;
    PopulateReorderableItems();

    // New rivals are added after the kept player row, which stands at the top once it has passed
    // everyone. Moving it last puts it under them again, and RetrieveCurrentIndex relies on that
    // slot.
    player.transform().SetAsLastSibling();
    player.GetCurrentLevel();
    player.SetLeaderboardNumberText();
    player.SetTrophyText(_currentTrophyCount);
}

void ReorderableLeaderboard::PopulateReorderableItems() {
    // The rows are gathered in sibling order, top to bottom, and the ranks given out later depend
    // on that order. The raw pointers are meant for this call only; what is kept goes into Refs.
    _rowsScratch.clear();
    if (SceneObject* content = ContentObject()) {
        const engine::Transform& t = content->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            SceneObject& child = t.GetChild(i)->gameObject();
            if (!child.activeSelf())
                continue;
            if (auto* row = child.GetComponent<ReorderableLeaderBoardItem>())
                _rowsScratch.push_back(row);
        }
    }
    const std::int32_t lowerTrophyCount = std::max(_currentTrophyCount - 1, 0);
    ExecuteConfigure(_rowsScratch);
    PopulateAllLocationsInLeaderboard(lowerTrophyCount);
}

void ReorderableLeaderboard::ExecuteConfigure(
    const std::vector<ReorderableLeaderBoardItem*>& rows) {
    // Sized by the rivals found, whatever number of player rows the list holds.
    _reorderableItems.clear();
    for (ReorderableLeaderBoardItem* row : rows) {
        if (!row->isYou) {
            _reorderableItems.emplace_back(row);
        } else if (!_mainPlayerItem) {
            _mainPlayerItem = row;
            _mainPlayerAlreadyExists = true;
        }
    }
}

void ReorderableLeaderboard::PopulateAllLocationsInLeaderboard(std::int32_t lowerTrophyCount) {
    ReorderableLeaderBoardItem* player = _mainPlayerItem.Get();
    if (!player)
        return;
    // Ranks are handed out from the bottom rival upwards: with the player at 5000 and three
    // rivals, the lowest gets 4999 and the top one 4997. The rank steps on even for a row that is
    // gone, so the others keep the rank of their slot.
    std::int32_t rank = player->GetCurrentLevel() - 1;
    for (auto it = _reorderableItems.rbegin(); it != _reorderableItems.rend(); ++it) {
        if (ReorderableLeaderBoardItem* row = it->Get())
            row->Init(PlayerIdentities::GetRandomIdentity(), rank, lowerTrophyCount);
        --rank;
    }
}

void ReorderableLeaderboard::RetrieveCurrentIndex() {
    ReorderableLeaderBoardItem* player = _mainPlayerItem.Get();
    // With three rivals in slots 0 to 2 the player is in slot 3, which gives index 2. A result of
    // -1 means there is no rival above.
    _playerIndex = player ? player->transform().GetSiblingIndex() - 1 : -1;
    // The index names a rival: never past the last one.
    _playerIndex = std::min(_playerIndex, static_cast<std::int32_t>(_reorderableItems.size()) - 1);
}

void ReorderableLeaderboard::BeginPlayerLadderClimb() {
    if (_climbing)
        return;
    if (_reorderableItems.empty()) {
        // Nobody to pass: the climb is over as soon as it starts.
        Complete();
        return;
    }
    // Set before the first step, because that step may clear the flag again when no rival is
    // above.
    _climbing = true;
    ScrollStep();
}

float ReorderableLeaderboard::GetVerticalOffsetForCurrentIndex() const {
    const SceneObject* content = ContentObject();
    const int rows = content ? content->transform().childCount() : 0;
    if (rows <= 0)
        return 1;
    // Position 1 is the top of the view and 0 the bottom. With 150 rivals and the player there are
    // 151 rows, so index 149 gives about 0.013 and index 0 gives exactly 1.
    const float share = static_cast<float>(_playerIndex) / static_cast<float>(rows);
    return 1 - std::clamp(share, 0.0f, 1.0f);
}

void ReorderableLeaderboard::SetNormalizedPositionForCurrentIndex(std::function<void()> callback) {
    if (_playerIndex < 0) {
        _climbing = false;
        return;
    }
    _scrollCallback = std::move(callback);
    ui::ScrollRect* view = scrollRect.Get();
    auto done = [this] {
        // The callback is moved out before it runs, since it leads on to further steps that may
        // store a new one in the same member.
        std::function<void()> next = std::move(_scrollCallback);
        _scrollCallback = nullptr;
        if (next)
            next();
    };
    if (!view) {
        done();
        return;
    }
    // At the default speed of 2 the scroll takes 0.075 s. The lambdas hold a bare pointer to the
    // view, so the tween is targeted at the view to end along with it.
    _scrollTween = world()
                       .Service<tween::TweenRunner>()
                       .To([view] { return view->verticalNormalizedPosition(); },
                           [view](float v) { view->SetVerticalNormalizedPosition(v); },
                           GetVerticalOffsetForCurrentIndex(), 0.15f / EaseSpeed())
                       .SetEase(easeScrollView)
                       .SetTarget(Ref<engine::Object>(view))
                       .OnComplete(std::move(done));
}

void ReorderableLeaderboard::ScrollStep() {
    SetNormalizedPositionForCurrentIndex([this] { SwapStep(); });
}

void ReorderableLeaderboard::SwapStep() {
    ReorderableLeaderBoardItem* player = _mainPlayerItem.Get();
    // _reorderableItems keeps its original order during the climb. That works because the player
    // passes each rival once, from the last index down, and the rivals still above it have not
    // moved.
    ReorderableLeaderBoardItem* rival =
        _playerIndex >= 0 && _playerIndex < static_cast<std::int32_t>(_reorderableItems.size())
            ? _reorderableItems[static_cast<std::size_t>(_playerIndex)].Get()
            : nullptr;
    if (!player || !rival) {
        // A row went away under the climb: it stops there.
        _climbing = false;
        return;
    }
    ExchangeItemPositions(*player, *rival);
}

void ReorderableLeaderboard::ExchangeItemPositions(ReorderableLeaderBoardItem& from,
                                                   ReorderableLeaderBoardItem& to) {
    from.OnBeginTransition();
    to.OnBeginTransition();
    // Both rows now share a parent, where later siblings draw on top, so this puts the player over
    // the rival. The two positions are read before either move starts, so each row flies to where
    // the other stood.
    from.transform().SetAsLastSibling();
    const engine::Vec3 fromPosition = from.transform().position();
    const engine::Vec3 toPosition = to.transform().position();
    _swapFrom = &from;
    _swapTo = &to;
    _movesDone = 0;
    const float speed = EaseSpeed();
    to.MoveItemsTween(
        fromPosition, [this] { SwapMoveDone(); }, speed, easeToType);
    from.MoveItemsTween(
        toPosition, [this] { SwapMoveDone(); }, speed, easeFromType);
}

void ReorderableLeaderboard::SwapMoveDone() {
    // Each row has its own translationDuration, so the moves may end at different times; whichever
    // ends second drops both rows.
    if (++_movesDone < 2)
        return;
    ReorderableLeaderBoardItem* from = _swapFrom.Get();
    ReorderableLeaderBoardItem* to = _swapTo.Get();
    if (!from || !to) {
        _climbing = false;
        return;
    }
    // The slots are crossed over: a player from slot 3 and a rival from slot 2 end up in 2 and 3.
    to->OnEndTransition(from->FromIndex());
    from->OnEndTransition(to->FromIndex());
    // This pause is a fixed 0.1 s, not divided by EaseSpeed(). Its target is this list, which is
    // how StopClimb reaches it.
    world()
        .Service<tween::TweenRunner>()
        .DelayedCall(
            0.1f, [this] { NextStep(); }, true)
        .SetTarget(Ref<engine::Object>(this));
}

void ReorderableLeaderboard::NextStep() {
    // After passing the rival at index 2 the player stands in slot 2, right below index 1. Passing
    // index 0 gives -1, which ends the climb.
    --_playerIndex;
    if (_playerIndex >= 0) {
        ScrollStep();
        return;
    }
    DebugLog::Info(world().log, "<color=rellow>our current index:{0}</color>", _playerIndex);
    Complete();
}

void ReorderableLeaderboard::Complete() {
    // Cleared before the event, so a listener sees the climb as over and may start another.
    _climbing = false;
    OnCompleteEvent.Invoke();
}

void ReorderableLeaderboard::ClearFunctions() {
    // Must come first: a player row caught in mid-swap is outside the list, and since it outlives
    // this call it has to be put back.
    StopClimb(true);
    for (const Ref<ReorderableLeaderBoardItem>& row : _reorderableItems) {
        if (ReorderableLeaderBoardItem* r = row.Get()) {
            // Out of the list at once, so that a list built again this frame does not count
            // rows that are only waiting to be destroyed.
            r->gameObject().SetActive(false);
            r->transform().SetParent(nullptr, false);
            world().Destroy(r->gameObject());
        }
    }
    _reorderableItems.clear();
}

}  // namespace breakroom::game
