#pragma once
// PlayerCompetitor: the player's side. Its thrower must be a PlayerArrowThrower: pressing pins
// the character while it aims, releasing unpins it; a hit drops the held finger and switches
// the thrower off until the hit flash ends. The name tag shows the player's arrow marker.

#include "game/minigames/dodgeball/BaseCompetitor.h"

namespace breakroom::game {

class PlayerArrowThrower;

class PlayerCompetitor : public BaseCompetitor {
public:
    using BaseCompetitor::HitEmissionTween;

    // The thrower accepts input from now on.
    void StartThrower();
    // Shows or hides the thrower's scene object with its aiming arrow.
    void SetThrowerObjectActive(bool active);
    // The thrower as the player's, or nullptr when it is another kind (logged at the first
    // frame).
    PlayerArrowThrower* ArrowThrower() const;

    void OnFall() override;
    void Kill() override;
    // The flash re-enables the thrower when it ends, whatever callback is passed.
    void HitEmissionTween(Callback callback) override;

protected:
    void Start() override;
    void ConfigureIdentity() override;

private:
    bool _hasAddedListeners = false;
};

}  // namespace breakroom::game
