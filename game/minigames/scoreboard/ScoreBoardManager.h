#pragma once
// ScoreBoardManager: the ranking table of one scene's competitors, best first, and the boards
// that show it. One per scene: a second one made while one lives removes its own object.
//
//   Initialize(n)                 a table of n empty slots (n must be at least 1); the player
//                                 goes into slot 0, opponents into 1, 2, 3 in the order added
//   AddCompetitor(...)            before Initialize the entry waits one frame, then is added
//                                 or dropped with an error; an opponent past the table is
//                                 dropped with an error
//   Rank(id, score)               sets the points and moves the entry up past everyone with
//                                 fewer; the player wins ties, an opponent must pass another
//                                 opponent's score to climb above it, and an opponent pushed
//                                 down is lifted back above opponents with no more points
//   SortScoreBoard(rows)          writes the leading entries into the rows:
//                                 name + " - " + score + " PTS", colours by side
//
// The in-game board is redrawn when the table becomes full and after every Rank while its
// object is active. A periodic refresh (UpdateScoresWhileThereIsFight) redraws a board's rows
// every `updateFrecuency` seconds (at least once a frame apart) while more than one competitor
// is in the fight; there is one per set of rows, stopped when the board or the manager is
// disabled or destroyed.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/minigames/scoreboard/Competitor.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class ScoreBoard;

class ScoreBoardManager : public platform::engine::Component {
public:
    static constexpr std::string_view kNotInitializedError =
        "The Array \"competitors\" for the scoreboard is null. \nMake sure you initilized the "
        "ScoreBoardManager by calling "
        "ScoreBoardManager.Instance.Initialize(numberOfCompetitors);";
    static constexpr std::string_view kPointsSeparator = " - ";
    static constexpr std::string_view kPointsSuffix = " PTS";
    static constexpr std::string_view kEllipsis = "...";
    // Characters a row's text has room for before it allocates.
    static constexpr std::size_t kRowCapacity = 64;

    platform::engine::Ref<ScoreBoard> _inGameSoreBoard;
    platform::engine::Ref<platform::engine::SceneObject> _inGameSoreBoardObject;
    platform::engine::Color _backgroundColorForPlayer = platform::engine::Color::White();
    platform::engine::Color _backgroundColorForEnemy = platform::engine::Color::White();

    // The scene's manager, or nullptr.
    static ScoreBoardManager* Instance();

    // False (logged) for a count below 1.
    bool Initialize(std::int32_t numberOfCompetitors);
    void AddCompetitor(std::int32_t id, std::string name, platform::engine::Color nameColor,
                       bool isThePlayer);
    void Rank(std::int32_t competitorId, std::int32_t score);
    // The index of the first entry with the id, or -1.
    std::int32_t CompetitorPosition(std::int32_t id) const;
    void SortScoreBoard(std::span<ScoreText> rows);
    void OneLessCompetitor() { --_numberOfCompetitors; }
    // Starts (or restarts) the periodic refresh of these rows. The rows must stay alive until
    // the refresh is stopped (StopScoreUpdates) or ends by itself.
    void UpdateScoresWhileThereIsFight(std::vector<ScoreText>& rows, float updateFrecuency);
    void StopScoreUpdates(const std::vector<ScoreText>& rows);

    bool IsInitialized() const { return _initialized; }
    std::span<const Competitor> Competitors() const { return _competitors; }
    std::int32_t NumberOfCompetitors() const { return _numberOfCompetitors; }
    std::int32_t LastOcupiedPosition() const { return _lastOcupiedPosition; }
    // The text a row shows for an entry, written into `out` (its capacity is kept).
    static void FormatRow(const Competitor& c, std::int32_t maxCharsForName, std::string& out);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Refresh {
        std::vector<ScoreText>* rows = nullptr;
        platform::engine::RoutineHandle handle;
    };
    platform::engine::Routine AddAfterAFrame(std::int32_t id, std::string name,
                                             platform::engine::Color nameColor, bool isThePlayer);
    platform::engine::Routine RefreshRows(std::vector<ScoreText>* rows, float updateFrecuency);
    void AddToTable(std::int32_t id, std::string name, platform::engine::Color nameColor,
                    bool isThePlayer);
    void LiftAboveEquals(std::int32_t cur);
    void DrawInGameBoard();
    void StopAllRefreshes();

    std::vector<Competitor> _competitors;
    bool _initialized = false;
    std::int32_t _lastOcupiedPosition = 0;
    std::int32_t _numberOfCompetitors = 0;
    std::vector<Refresh> _refreshes;
    std::string _rowText;  // reused while drawing

    static inline platform::engine::Ref<ScoreBoardManager> _instance;
    static inline platform::engine::ClassStateReset _reset{[] { _instance.Reset(); }};
};

}  // namespace breakroom::game
