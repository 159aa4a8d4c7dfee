/*
 * Runs one row of the leaderboard: its texts, its stored rank and its moves up or down the list. A
 * move goes through OnBeginTransition, which lifts the row out and leaves a placeholder in its
 * slot, then one or more MoveItemsTween calls, then OnEndTransition, which puts the row back at
 * its new index. The hasStarted flag keeps the begin and end calls paired. The player's own row
 * also reads and stores its rank through currentLevelNumber.
 */
#include "game/ui/leaderboard/ReorderableLeaderBoardItem.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/foundation/DebugLog.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/LayoutElement.h"
#include "platform/vscript/ScriptError.h"

namespace breakroom::game {

using namespace platform;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Writes `prefix` and the number into the label's text, reusing its buffer.
void SetNumberText(ui::TextGraphic* label, std::string_view prefix, std::int32_t value) {
    if (!label)
        return;
    // The longest value, -2147483648, takes 11 characters, so the conversion always fits and its
    // error code needs no check.
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    label->text.assign(prefix);
    label->text.append(buffer, end);
}

}  // namespace

void ReorderableLeaderBoardItem::Awake() {
    Placeholder();
}

void ReorderableLeaderBoardItem::Start() {
    if (!_content)
        if (engine::Transform* parent = transform().parent())
            _content = &parent->gameObject();
}

void ReorderableLeaderBoardItem::Init(PlayerIdentity identity,
                                      std::int32_t currentLocationInLeaderboard,
                                      std::int32_t trophyCount) {
    myIdentity = std::move(identity);
    numberInLeaderboard = currentLocationInLeaderboard;
    if (auto* name = characterNameText.Get())
        name->text = myIdentity.playerName;
    SetLeaderboardNumberText();
    SetTrophyText(trophyCount);
}

void ReorderableLeaderBoardItem::SetTrophyText(std::int32_t trophyCount) {
    SetNumberText(trophyCountText.Get(), "", trophyCount);
}

void ReorderableLeaderBoardItem::SetLeaderboardNumberText() {
    SetNumberText(currentRankText.Get(), "#", numberInLeaderboard);
}

std::int32_t ReorderableLeaderBoardItem::GetCurrentLevel() {
    if (!isYou)
        return -1;
    std::int32_t rank = -1;
    const vscript::Value value = currentLevelNumber.Get(&gameObject());
    if (const float* n = value.number()) {
        // Rounding is only defined for results that fit. The largest int32 becomes 2147483648 as a
        // float, so values from there up are clamped before lround and the cast.
        if (std::isfinite(*n) && *n >= 0)
            rank = *n >= static_cast<float>(std::numeric_limits<std::int32_t>::max())
                       ? std::numeric_limits<std::int32_t>::max()
                       : static_cast<std::int32_t>(std::lround(*n));
    } else if (!value.IsNone()) {
        world().log.Warning("The leaderboard rank in {} is not a number; a new rank is drawn",
                            currentLevelNumber.Describe(&gameObject()));
    }
    // The drawn rank is stored at once, so that later reads find the same one when
    // currentLevelNumber is set.
    if (rank < 0) {
        rank = world().random.Range(kFirstRankMin, kFirstRankMax + 1);
        StoreRank(rank);
    } else if (rank < 1) {
        // Rank 1 is the top of the ladder: there is nothing better to show.
        rank = 1;
    }
    numberInLeaderboard = rank;
    return rank;
}

void ReorderableLeaderBoardItem::StoreRank(std::int32_t rank) {
    if (!currentLevelNumber.IsSet())
        return;
    // A script error is logged and goes no further, so a failed store does not interrupt the
    // climb; numberInLeaderboard still holds the rank.
    try {
        currentLevelNumber.Set(&gameObject(), vscript::Value(static_cast<float>(rank)));
    } catch (const vscript::ScriptError& e) {
        world().log.Error("The leaderboard rank cannot be stored on '{}': {}", gameObject().Path(),
                          e.what());
    }
}

// Makes the placeholder once and hands out the same object for later transitions; Awake calls it
// early, and a new one is made only if the kept one is gone.
SceneObject& ReorderableLeaderBoardItem::Placeholder() {
    if (SceneObject* kept = _placeholder.Get())
        return *kept;
    SceneObject& fake = world().CreateUIObject("Fake", &gameObject());
    fake.AddComponent<ui::LayoutElement>();
    fake.SetGenerated(true);
    fake.SetActive(false);
    _placeholder = &fake;
    return fake;
}

void ReorderableLeaderBoardItem::OnBeginTransition() {
    // A second begin before the end is ignored; otherwise it would record the index and parent of
    // a row already lifted out.
    if (hasStarted)
        return;
    engine::Transform* parent = transform().parent();
    if (!_content && parent)
        _content = &parent->gameObject();
    SceneObject* content = _content.Get();
    if (!content) {
        world().log.Error("The leaderboard row '{}' has no list to lift itself out of",
                          gameObject().Path());
        return;
    }
    SceneObject& fake = Placeholder();
    _fromIndex = transform().GetSiblingIndex();
    // The placeholder takes the row's index while the row is still in the list. With the row at
    // index 3, the placeholder goes to 3, and once the row leaves, the other rows keep their
    // places.
    fake.transform().SetParent(&content->transform(), false);
    fake.transform().SetSiblingIndex(_fromIndex);
    // Copying the row's size into both the rectangle and the preferred size keeps the gap as large
    // as the row, so its neighbours do not close up.
    if (engine::RectTransform* own = gameObject().rectTransform()) {
        const engine::Vec2 size = own->rect().Size();
        if (engine::RectTransform* slot = fake.rectTransform())
            slot->SetSizeDelta(size);
        auto* layout = fake.GetComponent<ui::LayoutElement>();
        layout->preferredWidth = size.x;
        layout->preferredHeight = size.y;
    }
    fake.SetActive(true);
    _fakeElement = &fake;
    engine::Transform* outer = content->transform().parent();
    transform().SetParent(outer, true);
    hasStarted = true;
}

void ReorderableLeaderBoardItem::MoveItemsTween(Vec3 targetPosition, std::function<void()> callback,
                                                float easeSpeedOverride, tween::Ease easeType) {
    // The callback waits in a member until EndMove, so a move started before the last one ends
    // replaces that one's callback.
    _moveCallback = std::move(callback);
    // The speed divides the time: a translationDuration of 0.5 at speed 2 gives a move of 0.25
    // seconds. It must not be 0.
    const float duration = translationDuration / easeSpeedOverride;
    tween::Move(transform(), targetPosition, duration, false).SetEase(easeType).OnComplete([this] {
        EndMove();
    });
    // The player's punch outlasts the move by 0.25 divided by the speed: with the same numbers it
    // takes 0.375 seconds.
    if (isYou) {
        tween::PunchScale(transform(), Vec3{0.5f, 0.5f, 0.5f},
                          (translationDuration + 0.25f) / easeSpeedOverride, 1, 1);
    }
}

void ReorderableLeaderBoardItem::EndMove() {
    // The callback may start the next move of this row, which sets a new one: take it first.
    std::function<void()> callback = std::move(_moveCallback);
    // A moved-from std::function has no guaranteed content, so it is cleared explicitly, and
    // before the call, so as not to wipe a callback set by the next move.
    _moveCallback = nullptr;
    if (callback)
        callback();
    // Each finished move counts as one place: the player goes from 5 to 4 and stops at 1, another
    // row goes from 5 to 6. The callback above has already run, so it saw the old number.
    if (isYou) {
        numberInLeaderboard = numberInLeaderboard > 1 ? numberInLeaderboard - 1 : 1;
        SetLeaderboardNumberText();
        StoreRank(numberInLeaderboard);
    } else {
        ++numberInLeaderboard;
        SetLeaderboardNumberText();
    }
}

void ReorderableLeaderBoardItem::OnEndTransition(std::int32_t newSiblingIndex) {
    if (!hasStarted) {
        DebugLog::Warning(world().log, "you need to call 'OnBeginTransition()' first");
        return;
    }
    SceneObject* fake = _fakeElement.Get();
    if (fake) {
        // Out of the list first, so that the row's new index counts without it.
        fake->transform().SetParent(&gameObject().transform(), false);
        fake->SetActive(false);
    }
    if (SceneObject* content = _content.Get()) {
        transform().SetParent(&content->transform(), true);
        transform().SetSiblingIndex(newSiblingIndex);
    }
    // Only the mark of the current transition is cleared; _placeholder still holds the object for
    // the next one.
    _fakeElement = nullptr;
    hasStarted = false;
}

}  // namespace breakroom::game
