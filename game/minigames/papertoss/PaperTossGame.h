#pragma once
// PaperTossGame: the rules of a Paper Toss round, which the scene builds from the gadgets (a
// launcher, a trajectory, a spawner of balls, a fan that pushes, a bin whose opening is a
// trigger, a floor that takes missed balls back).
//
//  - When it starts it reads the level (the level counter, 0 the first): the bin stands at
//    binX + binStep × level (at most binMaxX) and the fan pushes with fanForce + fanStep ×
//    level (at most fanMaxForce).
//  - The content wires the launcher's release to BallThrown, the bin's opening to BallScored
//    and the floor to BallMissed. A ball in the bin wins the round at once; when all `balls`
//    have been thrown and none is left flying, the round is lost. A ball that neither scores
//    nor misses within `resolveSeconds` (stuck on the rim) is taken back and counts as missed.
//  - It says how many balls are left (onBallsLeftText, `ballsLeftText` with {0} for the
//    number), and once the round is decided switches the launcher off and raises onWon or
//    onLost.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

class BodyPusher2D;
class MouseDragWithDirection;
class ObjectSpawner;

class PaperTossGame : public platform::engine::Component {
public:
    int balls = 3;
    platform::engine::Ref<MouseDragWithDirection> launcher;
    platform::engine::Ref<BodyPusher2D> fan;
    platform::engine::Ref<platform::engine::SceneObject> bin;
    // The centre of the bin's opening, where a throw aims.
    platform::engine::Ref<platform::engine::SceneObject> opening;
    platform::engine::Ref<ObjectSpawner> spawner;
    float binX = 1.8f;
    float binStep = 0.35f;
    float binMaxX = 3.6f;
    float fanForce = 20;
    float fanStep = 12;
    float fanMaxForce = 90;
    float resolveSeconds = 6;
    std::string ballsLeftText = "papertoss.ballsleft.format";  // a tag or a text; {0}: balls
    platform::engine::WiredEvent<std::string> onBallsLeftText;
    platform::engine::WiredEvent<> onWon;
    platform::engine::WiredEvent<> onLost;

    void BallThrown();
    void BallScored();
    void BallMissed();

    int level() const { return _level; }
    int ballsLeft() const { return _left; }
    int ballsInFlight() const { return _inFlight; }
    int misses() const { return _misses; }
    bool decided() const { return _won || _lost; }
    bool won() const { return _won; }
    // Where the bin stands and how hard the fan pushes at this level.
    float BinXForLevel(int level) const;
    float FanForceForLevel(int level) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Announce();
    void Decide(bool won);

    int _level = 0;
    int _left = 0;
    int _inFlight = 0;
    int _misses = 0;
    bool _won = false;
    bool _lost = false;
    bool _started = false;
    float _lastThrow = 0;
};

}  // namespace breakroom::game
