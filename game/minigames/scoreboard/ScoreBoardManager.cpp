/*
 * Holds the ranking table and draws it into the rows of boards. Initialize sizes the table,
 * AddCompetitor fills it with the player in slot 0, and Rank sets a score and moves entries so
 * that the table itself stays in display order. Drawing therefore just copies slot r to row r.
 * Boards that want regular updates get a routine each, tracked in _refreshes by the address of
 * their rows.
 */
#include "game/minigames/scoreboard/ScoreBoardManager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "game/minigames/scoreboard/ScoreBoard.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace breakroom::game {

using namespace platform;

namespace {

// The byte length of the first `chars` characters of UTF-8 text (the whole text when shorter),
// so that a cut never splits a character.
std::size_t PrefixBytes(std::string_view text, std::int32_t chars, bool& cut) {
    std::size_t i = 0;
    std::int32_t n = 0;
    while (i < text.size()) {
        // Checked while text remains, so a name of exactly `chars` characters is not reported as
        // cut: "Anna" stays whole at 4 and becomes "Ann" at 3.
        if (n == chars) {
            cut = true;
            return i;
        }
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells a character's length in UTF-8: 0xC3, which begins "é", means 2
        // bytes. The min below keeps a character broken off at the end of the text from running
        // past it.
        std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        i = std::min(text.size(), i + len);
        ++n;
    }
    cut = false;
    return text.size();
}

}  // namespace

// Searches the world when no manager is recorded, so callers can get one before its Awake has run.
ScoreBoardManager* ScoreBoardManager::Instance() {
    if (!_instance) {
        if (engine::World* world = engine::World::Current())
            _instance =
                engine::Ref<ScoreBoardManager>(world->FindFirstObjectByType<ScoreBoardManager>());
    }
    return _instance.Get();
}

void ScoreBoardManager::Awake() {
    _rowText.reserve(kRowCapacity);
    ScoreBoardManager* live = _instance.Get();
    // A second manager destroys its own object and leaves the first in charge.
    if (live && live != this) {
        world().Destroy(gameObject());
        return;
    }
    _instance = engine::Ref<ScoreBoardManager>(this);
}

void ScoreBoardManager::OnDisable() {
    StopAllRefreshes();
}

void ScoreBoardManager::OnDestroy() {
    StopAllRefreshes();
    // A duplicate being destroyed must not clear the reference to the live manager.
    if (_instance.Get() == this)
        _instance.Reset();
}

bool ScoreBoardManager::Initialize(std::int32_t numberOfCompetitors) {
    if (numberOfCompetitors < 1) {
        world().log.Error("ScoreBoardManager.Initialize: {} competitors; a board needs at least 1",
                          numberOfCompetitors);
        return false;
    }
    _numberOfCompetitors = numberOfCompetitors;
    _competitors.assign(static_cast<std::size_t>(numberOfCompetitors), Competitor{});
    _initialized = true;
    // Slot 0 is kept for the player even while empty, so opponents start at slot 1.
    _lastOcupiedPosition = 0;
    return true;
}

// Before Initialize the entry is put off by one frame, which lets callers add competitors earlier
// in the same frame than the table is set up. If there is still no table then, the entry is
// dropped with an error.
void ScoreBoardManager::AddCompetitor(std::int32_t id, std::string name, engine::Color nameColor,
                                      bool isThePlayer) {
    if (_initialized) {
        AddToTable(id, std::move(name), nameColor, isThePlayer);
        return;
    }
    StartRoutine(AddAfterAFrame(id, std::move(name), nameColor, isThePlayer));
}

engine::Routine ScoreBoardManager::AddAfterAFrame(std::int32_t id, std::string name,
                                                  engine::Color nameColor, bool isThePlayer) {
    co_await engine::WaitFrame{};
    if (!_initialized) {
        world().log.Error(kNotInitializedError);
        co_return;
    }
    AddToTable(id, std::move(name), nameColor, isThePlayer);
}

void ScoreBoardManager::AddToTable(std::int32_t id, std::string name, engine::Color nameColor,
                                   bool isThePlayer) {
    std::int32_t slot = 0;
    if (!isThePlayer) {
        // In a table of 3 the opponents take slots 1 and 2; a third one finds 2 + 1 >= 3 and is
        // refused, even if the player's slot is empty.
        if (_lastOcupiedPosition + 1 >= static_cast<std::int32_t>(_competitors.size())) {
            world().log.Error(
                "ScoreBoardManager: no slot left for \"{}\" (id {}); the board holds {} "
                "competitors",
                name, id, _competitors.size());
            return;
        }
        slot = ++_lastOcupiedPosition;
    }
    // The player's entry overwrites whatever slot 0 holds, so it belongs before any ranking has
    // moved entries around.
    Competitor& c = _competitors[static_cast<std::size_t>(slot)];
    c.competitorId = id;
    c.competitorName = std::move(name);
    c.nameColor = nameColor;
    c.score = 0;
    c.isThePlayer = isThePlayer;
    // Draws once the last opponent slot and slot 0 are both filled, whichever is filled last.
    if (_lastOcupiedPosition + 1 == static_cast<std::int32_t>(_competitors.size()) &&
        _competitors.front().competitorId != -1)
        DrawInGameBoard();
}

std::int32_t ScoreBoardManager::CompetitorPosition(std::int32_t id) const {
    for (std::size_t i = 0; i < _competitors.size(); ++i) {
        if (_competitors[i].competitorId == id)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Compares the entry with those above it, from the top down, and swaps it into the first place it
// beats; unknown ids are ignored. Entries below are not looked at, so the order relies on scores
// that do not fall. A player wins ties, an opponent does not.
void ScoreBoardManager::Rank(std::int32_t competitorId, std::int32_t score) {
    // An id of -1 would find an empty slot.
    const std::int32_t p = competitorId == -1 ? -1 : CompetitorPosition(competitorId);
    if (p == -1)
        return;
    const auto at = [this](std::int32_t i) -> Competitor& {
        return _competitors[static_cast<std::size_t>(i)];
    };
    at(p).score = score;
    for (std::int32_t i = 0; i < p; ++i) {
        Competitor& c = at(i);
        if (c.competitorId == competitorId || c.competitorId == -1)
            continue;
        Competitor& u = at(p);
        if (u.competitorId == -1)
            continue;
        if (u.score > c.score || (u.isThePlayer && u.score == c.score)) {
            // The swap drops the passed entry into slot p, perhaps below its equals, and
            // LiftAboveEquals repairs that. With A 10, B 8, C 8, D 5 and D rising to 9, the swap
            // gives A, D, C, B; the lift then puts B back above C.
            std::swap(c, u);  // u to i, c to p
            LiftAboveEquals(p);
        }
    }
    if (_inGameSoreBoardObject && _inGameSoreBoardObject->activeInHierarchy() && _inGameSoreBoard)
        DrawInGameBoard();
}

void ScoreBoardManager::LiftAboveEquals(std::int32_t cur) {
    // Runs all the way to the top: it does not stop at the first entry it cannot pass.
    for (std::int32_t j = cur - 1; j >= 0; --j) {
        Competitor& o = _competitors[static_cast<std::size_t>(j)];
        Competitor& c = _competitors[static_cast<std::size_t>(cur)];
        if (o.competitorId == -1)
            continue;
        // Equal scores are passed unless the other entry is the player, who keeps the higher place
        // in a tie.
        const bool passes = o.isThePlayer ? c.score > o.score : c.score >= o.score;
        if (passes) {
            std::swap(o, c);
            cur = j;
        }
    }
}

// Replaces the content of `out`, so one buffer can serve all rows. A negative limit counts as 0.
void ScoreBoardManager::FormatRow(const Competitor& c, std::int32_t maxCharsForName,
                                  std::string& out) {
    bool cut = false;
    const std::size_t bytes = PrefixBytes(c.competitorName, std::max(maxCharsForName, 0), cut);
    out.assign(c.competitorName, 0, bytes);
    if (cut)
        out += kEllipsis;
    out += kPointsSeparator;
    fmt::format_to(std::back_inserter(out), "{}", c.score);
    out += kPointsSuffix;
}

// Does no sorting: the table is already in order. Rows beyond the table, and rows whose slot is
// empty, keep what they showed before.
void ScoreBoardManager::SortScoreBoard(std::span<ScoreText> rows) {
    if (!_initialized)
        return;
    const std::size_t n = std::min(rows.size(), _competitors.size());
    for (std::size_t r = 0; r < n; ++r) {
        const Competitor& e = _competitors[r];
        if (e.competitorId == -1)
            continue;
        ScoreText& row = rows[r];
        if (ui::Text* text = row.scoreTextUIElement.Get()) {
            FormatRow(e, row.maxCharsForName, _rowText);
            if (text->text != _rowText) {
                // Room for a row's text once, so that points climbing to more digits do not
                // allocate as the board is redrawn.
                if (text->text.capacity() < kRowCapacity)
                    text->text.reserve(kRowCapacity);
                text->text = _rowText;
            }
            text->color = e.nameColor;
        }
        if (ui::Image* image = row.backGroundImage.Get())
            image->color = e.isThePlayer ? _backgroundColorForPlayer : _backgroundColorForEnemy;
    }
}

void ScoreBoardManager::DrawInGameBoard() {
    if (ScoreBoard* board = _inGameSoreBoard.Get())
        board->UpdateScoreBoard(false);
}

void ScoreBoardManager::UpdateScoresWhileThereIsFight(std::vector<ScoreText>& rows,
                                                      float updateFrecuency) {
    // Ends an earlier refresh of the same rows, so that asking twice does not leave two routines
    // drawing them.
    StopScoreUpdates(rows);
    // Entries freed by a stop are reused before the list grows.
    auto it = std::find_if(_refreshes.begin(), _refreshes.end(),
                           [](const Refresh& r) { return r.rows == nullptr; });
    if (it == _refreshes.end())
        it = _refreshes.insert(_refreshes.end(), Refresh{});
    // The address is kept here and in the routine, so the vector must stay alive and in place
    // until StopScoreUpdates is called for it.
    it->rows = &rows;
    it->handle = StartRoutine(RefreshRows(&rows, updateFrecuency));
}

void ScoreBoardManager::StopScoreUpdates(const std::vector<ScoreText>& rows) {
    for (Refresh& r : _refreshes) {
        if (r.rows != &rows)
            continue;
        if (r.handle.IsSet())
            StopRoutine(r.handle);
        // Cleared rather than erased, which keeps the loop over _refreshes valid.
        r = Refresh{};
    }
}

void ScoreBoardManager::StopAllRefreshes() {
    for (Refresh& r : _refreshes) {
        if (r.handle.IsSet())
            StopRoutine(r.handle);
        r = Refresh{};
    }
}

engine::Routine ScoreBoardManager::RefreshRows(std::vector<ScoreText>* rows,
                                               float updateFrecuency) {
    // Draws first and waits afterwards, so the rows are filled at the start of a refresh. An
    // interval of zero or less means every frame.
    while (_numberOfCompetitors > 1) {
        SortScoreBoard(*rows);
        if (updateFrecuency > 0)
            co_await engine::WaitSeconds{updateFrecuency};
        else
            co_await engine::WaitFrame{};
    }
    // A routine that ends by itself gives up its entry, so no later stop is sent to a finished
    // routine.
    for (Refresh& r : _refreshes) {
        if (r.rows == rows)
            r = Refresh{};
    }
}

}  // namespace breakroom::game
