/*
 * Runs a round of dropping staples onto a stack against simulated opponents. Awake builds the pool
 * of staples, Start picks the level's tuning and fills the score board, and Update then advances
 * the swing, the fall, the reload and the opponents. A tap reaches Drop, which settles hit or miss
 * at once; Update only plays the fall out and calls Land for a hit. Land and ScoreOpponents both
 * report to the shared ScoreBoardManager, whose order EndRound reads to decide the winner.
 */
#include "game/minigames/staplestack/StapleStackGame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/flow/GameManager.h"
#include "game/flow/SimpleMinigame.h"
#include "game/flow/TimerController.h"
#include "game/minigames/scoreboard/ScoreBoardManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace breakroom::game {

using namespace platform;
using engine::Vec3;

namespace {
// Staples kept past the visible ones, so that one sinking out of sight is not the one placed.
constexpr std::int32_t kSpareStaples = 2;

// Picks a level's entry, holding the row inside the list: with six entries, row -2 gives entry 0
// and row 9 gives entry 5. An empty list gives the fallback, which also keeps the clamp's upper
// bound from falling below 0.
template <typename List>
auto PickRow(const List& list, std::int32_t row, typename List::value_type fallback) {
    if (list.empty())
        return fallback;
    return list[static_cast<std::size_t>(
        std::clamp<std::int32_t>(row, 0, static_cast<std::int32_t>(list.size()) - 1))];
}
}  // namespace

// If the stack or template is unset the pool stays empty, and Drop and PlaceStack then return
// early.
void StapleStackGame::Awake() {
    engine::SceneObject* root = stack.Get();
    const engine::ObjectTemplate* tmpl = stapleTemplate.Get();
    if (!root || !tmpl) {
        world().log.Error("{}: StapleStackGame needs its stack and staple template",
                          gameObject().name());
        return;
    }
    // With 7 visible staples this makes 10: 9 that take turns in the stack and 1 that falls. The
    // pool is sized only here, so raising visibleStaples beyond those 9 during play would make two
    // stack places share one staple.
    const std::int32_t count = std::max(visibleStaples, 1) + kSpareStaples + 1;
    _staples.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        engine::SceneObject* s = world().Instantiate(*tmpl, {.parent = root});
        if (!s)
            break;
        s->SetActive(false);
        s->SetGenerated(true);  // made again each time the game wakes
        _staples.push_back(s);
    }
    // The last one is the staple that falls; the others make the stack.
}

void StapleStackGame::OnEnable() {
    if (_listening)
        return;
    // The callback captures `this`, so OnDisable has to remove it by this token. The _listening
    // flag keeps the adding and removing paired.
    _downToken = world().Service<input::Input>().onFingerDown.Add(
        [this](input::Finger& f) { OnFingerDown(f); });
    _listening = true;
}

void StapleStackGame::OnDisable() {
    if (!_listening)
        return;
    world().Service<input::Input>().onFingerDown.Remove(_downToken);
    _listening = false;
}

void StapleStackGame::Start() {
    const std::int32_t row = LevelsManager::CurrentLevel() - firstLevel;
    // The floors matter because both values are divisors: the period in the swing angle, the rate
    // in NextOpponentWait.
    _period = std::max(PickRow(levelSwingPeriods, row, 1.6f), 0.1f);
    _rate = std::max(PickRow(levelOpponentRates, row, 0.6f), 0.01f);
    const auto n = static_cast<std::size_t>(std::max(opponents, 0));
    _opponentScores.assign(n, 0);
    _opponentRates.resize(n);
    _opponentWaits.resize(n);
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < n; ++i) {
        _opponentRates[i] = _rate * world().random.Range(0.75f, 1.25f);
        _opponentWaits[i] = NextOpponentWait(i);
        // Opponent ids start at 1 because 0 is kPlayerId. ScoreOpponents relies on the same index
        // + 1 mapping.
        ids.push_back(static_cast<std::int32_t>(i) + 1);
    }
    // The count covers the player as well as the n opponents.
    AddPlayerToScoreBoard(kPlayerId, static_cast<std::int32_t>(n) + 1);
    AddEnemies(ids);
    if (TimerController* t = timer.Get()) {
        t->time = roundSeconds;
        t->StartTimer();
    }
    PlaceStack();
    _playing = true;
}

// For a rate of 0.5 the wait runs from 1 to 3 seconds, 2 on average. The opponent's rate must
// already be set, as Start does just before calling this.
float StapleStackGame::NextOpponentWait(std::size_t i) {
    // Waits averaging one point per 1/rate seconds, never shorter than half of it.
    return (0.5f + world().random.Value()) / _opponentRates[i];
}

void StapleStackGame::OnFingerDown(input::Finger&) {
    Drop();
}

// Converts the held staple's world position into the stack's frame, so moving or turning the stack
// doesn't change what counts as its middle. Gives 0 when either object is unset.
float StapleStackGame::HeldOffset() const {
    const engine::SceneObject* held = heldStaple.Get();
    const engine::SceneObject* root = stack.Get();
    if (!held || !root)
        return 0;
    return root->transform().InverseTransformPoint(held->transform().position()).x;
}

void StapleStackGame::Drop() {
    if (!CanDrop() || _staples.empty())
        return;
    engine::SceneObject* held = heldStaple.Get();
    engine::SceneObject* root = stack.Get();
    if (!held || !root)
        return;
    ++_drops;
    _falling = _staples.back();
    _fallFrom = root->transform().InverseTransformPoint(held->transform().position());
    _fallX = _fallFrom.x;
    // Hit or miss is fixed at release, since x doesn't change during the fall.
    _fallHits = std::abs(_fallX) <= goodTolerance;
    _fallTime = 0;
    _falling->transform().SetLocalPosition(_fallFrom);
    _falling->transform().SetLocalRotation({});
    _falling->SetActive(true);
    held->SetActive(false);
    // Counts from the release and includes the fall: 0.35 + 0.25 gives 0.6 seconds before the next
    // staple hangs.
    _reload = dropSeconds + reloadSeconds;
}

void StapleStackGame::Update() {
    if (!_playing || _over)
        return;
    const float dt = world().time.deltaTime();
    _swingTime += dt;
    if (engine::SceneObject* a = arm.Get()) {
        // The sine is zero at each half period, which is what the bot's timing counts on. With
        // period 1.6 the arm is at its full 35 degrees at 0.4 seconds and back over the middle at
        // 0.8.
        const float angle =
            swingDegrees * std::sin(2 * std::numbers::pi_v<float> * _swingTime / _period);
        a->transform().SetLocalEulerAngles({0, 0, angle});
    }
    // The fall is advanced before the reload, so a staple that lands in this frame no longer holds
    // back the return of the held one.
    if (_falling) {
        _fallTime += dt;
        const float k = std::min(_fallTime / std::max(dropSeconds, 1e-3f), 1.0f);
        // With 3 landed, the staple stops at 3.5 * 0.08 = 0.28. With 12 landed and 7 visible it
        // stops at 0.6, and PlaceStack then lowers it to 0.52 as the whole stack sinks by one
        // staple.
        const auto shown = static_cast<float>(std::min(_landed, visibleStaples));
        // A staple that lands stops on the stack's top; one that misses drops to the desk.
        const float endY = _fallHits ? (shown + 0.5f) * stapleHeight : 0.5f * stapleHeight;
        // Squaring k makes the staple speed up as it falls: halfway through the time it has
        // covered a quarter of the height.
        _falling->transform().SetLocalPosition(
            {_fallX, _fallFrom.y + (endY - _fallFrom.y) * k * k, _fallFrom.z});
        if (k >= 1) {
            if (_fallHits) {
                Land();
            } else {
                _falling->SetActive(false);
                _falling = nullptr;
                onMissed.Invoke();
            }
        }
    }
    if (_reload > 0) {
        _reload -= dt;
        if (_reload <= 0 && !_falling) {
            if (engine::SceneObject* held = heldStaple.Get())
                held->SetActive(true);
        }
    }
    ScoreOpponents(dt);
}

// Runs only for hits, so anything outside perfectTolerance earns 1 point. By default an offset of
// 0.03 scores 3 and 0.1 scores 1.
void StapleStackGame::Land() {
    const std::int32_t points = std::abs(_fallX) <= perfectTolerance ? perfectPoints : 1;
    _falling->SetActive(false);
    _falling = nullptr;
    const auto ring = static_cast<std::int32_t>(_staples.size()) - 1;
    if (ring > 0) {
        // Uses the count from before this landing as the index, so it must come before the
        // increment. With 9 stack staples, the tenth landing reuses staple 0, which has already
        // sunk out of view.
        engine::SceneObject* s = _staples[static_cast<std::size_t>(_landed % ring)];
        // The staple keeps where it landed across the stack.
        s->transform().SetLocalPosition({_fallX, 0, 0});
    }
    ++_landed;
    _score += points;
    PlaceStack();
    // The board is updated before onLanded, so listeners that ask for Place() see the new ranking.
    if (ScoreBoardManager* board = ScoreBoardManager::Instance())
        board->Rank(kPlayerId, _score);
    onLanded.Invoke(points);
}

// Rebuilds the visible part of the stack from _landed alone. Only y is changed, so each staple
// keeps the sideways offset Land gave it.
void StapleStackGame::PlaceStack() {
    const auto ring = static_cast<std::int32_t>(_staples.size()) - 1;
    if (ring <= 0)
        return;
    // With 12 landed and 7 visible, first is 5, so landings 5 to 11 are shown in slots 0 to 6.
    const std::int32_t first = std::max(0, _landed - visibleStaples);
    for (std::int32_t slot = 0; slot < ring; ++slot)
        _staples[static_cast<std::size_t>(slot)]->SetActive(false);
    for (std::int32_t i = first; i < _landed; ++i) {
        engine::SceneObject* s = _staples[static_cast<std::size_t>(i % ring)];
        Vec3 p = s->transform().localPosition();
        p.y = (static_cast<float>(i - first) + 0.5f) * stapleHeight;
        s->transform().SetLocalPosition(p);
        s->SetActive(true);
    }
}

void StapleStackGame::ScoreOpponents(float dt) {
    ScoreBoardManager* board = ScoreBoardManager::Instance();
    for (std::size_t i = 0; i < _opponentWaits.size(); ++i) {
        _opponentWaits[i] -= dt;
        if (_opponentWaits[i] > 0)
            continue;
        ++_opponentScores[i];
        // Adding to the wait, rather than replacing it, carries over the time by which it ran past
        // zero, so the frame rate doesn't slow the opponents' scoring.
        _opponentWaits[i] += NextOpponentWait(i);
        if (board)
            board->Rank(static_cast<std::int32_t>(i) + 1, _opponentScores[i]);
    }
}

// The board's index counts from 0 and is -1 for an unknown id, so adding 1 gives 1 for first place
// and 0 when there is no place.
std::int32_t StapleStackGame::Place() const {
    const ScoreBoardManager* board = ScoreBoardManager::Instance();
    const std::int32_t at = board ? board->CompetitorPosition(kPlayerId) : -1;
    return at + 1;
}

void StapleStackGame::EndRound() {
    if (_over || !_playing)
        return;
    // Set before the timer and the events are touched, so a listener that calls EndRound again
    // returns at the check above and the result is reported once.
    _over = true;
    if (TimerController* t = timer.Get())
        t->StopTimer();
    // Without a board Place() is 0, which counts as a loss. The result is stored before the events
    // fire, so listeners can read PlayerWon().
    _won = Place() == 1;
    if (_won)
        onWon.Invoke();
    else
        onLost.Invoke();
    if (SimpleMinigame* m = minigame.Get())
        m->ReportResult(_won);
}

}  // namespace breakroom::game
