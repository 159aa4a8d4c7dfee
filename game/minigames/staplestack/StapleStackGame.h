#pragma once
// StapleStackGame: the Staple Stack minigame. A staple hangs from an arm that swings over the
// stack; a tap drops it. It falls straight down: landing within `goodTolerance` of the
// stack's middle stacks it for 1 point, within `perfectTolerance` for `perfectPoints`;
// further off it falls past onto the desk for none. A new staple hangs on the arm a moment
// after each drop. Computer opponents score meanwhile, each at its own rate around the
// level's rate, and the scene's score board ranks everyone live. When the round's countdown
// ends the player wins by standing first on the board (ties go to the player).
//
// The stack shows its top `visibleStaples`; lower ones sink into the desk and are used again,
// so the staples are made once, when the game wakes, and playing allocates nothing per frame.

#include <cstdint>
#include <vector>

#include "game/minigames/scoreboard/BaseScoreBoardController.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::input {
struct Finger;
}

namespace breakroom::game {

class SimpleMinigame;
class TimerController;

class StapleStackGame : public BaseScoreBoardController {
public:
    static constexpr std::int32_t kPlayerId = 0;

    // The arm's pivot (swings about its local Z axis), the staple it holds, the stack's root
    // (on the desk, staples stack along its Y axis) and the template of one staple.
    platform::engine::Ref<platform::engine::SceneObject> arm;
    platform::engine::Ref<platform::engine::SceneObject> heldStaple;
    platform::engine::Ref<platform::engine::SceneObject> stack;
    platform::engine::Ref<platform::engine::ObjectTemplate> stapleTemplate;
    platform::engine::Ref<TimerController> timer;
    platform::engine::Ref<SimpleMinigame> minigame;

    float swingDegrees = 35;
    float dropSeconds = 0.35f;
    float reloadSeconds = 0.25f;
    float stapleHeight = 0.08f;
    std::int32_t visibleStaples = 7;
    float goodTolerance = 0.16f;
    float perfectTolerance = 0.05f;
    std::int32_t perfectPoints = 3;
    std::int32_t opponents = 3;
    // Tuning by level: entry 0 for `firstLevel` and below, the last for every level past it.
    std::int32_t firstLevel = 0;
    std::vector<float> levelSwingPeriods{1.8f, 1.6f, 1.45f, 1.3f, 1.15f, 1.0f};
    // Points per second an opponent scores on average; each draws its own rate within a
    // quarter either way.
    std::vector<float> levelOpponentRates{0.55f, 0.7f, 0.85f, 1.0f, 1.15f, 1.3f};
    float roundSeconds = 20;

    platform::engine::WiredEvent<std::int32_t> onLanded;  // the points
    platform::engine::WiredEvent<> onMissed;
    platform::engine::WiredEvent<> onWon;
    platform::engine::WiredEvent<> onLost;

    // The player's tap: drops the held staple (nothing while one falls or after the round).
    void Drop();
    // The countdown's end: the board decides.
    void EndRound();

    bool IsPlaying() const { return _playing; }
    bool IsOver() const { return _over; }
    bool PlayerWon() const { return _won; }
    bool CanDrop() const { return _playing && !_over && _reload <= 0 && !_falling; }
    std::int32_t Score() const { return _score; }
    std::int32_t Landed() const { return _landed; }
    std::int32_t Drops() const { return _drops; }
    // The player's place on the board, 1 for first; 0 without a board.
    std::int32_t Place() const;
    std::int32_t Competitors() const { return opponents + 1; }
    // Where the held staple is across the stack now (metres from its middle, in the stack's
    // frame), and the swing's period for the level played.
    float HeldOffset() const;
    float SwingPeriod() const { return _period; }
    // Seconds the arm has swung: it is over the middle every half period.
    float SwingTime() const { return _swingTime; }
    float OpponentRate() const { return _rate; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFingerDown(platform::input::Finger& finger);
    void Land();
    void PlaceStack();
    void ScoreOpponents(float dt);
    float NextOpponentWait(std::size_t i);

    std::vector<platform::engine::SceneObject*> _staples;  // the stack's, made once
    std::vector<std::int32_t> _opponentScores;
    std::vector<float> _opponentWaits;
    std::vector<float> _opponentRates;
    platform::engine::SceneObject* _falling = nullptr;  // the staple dropping now
    platform::engine::Vec3 _fallFrom;
    float _fallX = 0;
    float _fallTime = 0;
    bool _fallHits = false;
    float _swingTime = 0;
    float _period = 1.6f;
    float _rate = 0.6f;
    float _reload = 0;
    std::int32_t _score = 0;
    std::int32_t _landed = 0;
    std::int32_t _drops = 0;
    bool _playing = false;
    bool _over = false;
    bool _won = false;
    bool _listening = false;
    platform::engine::ListenerToken _downToken = 0;
};

}  // namespace breakroom::game
