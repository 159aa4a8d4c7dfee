#pragma once
// AimSpots: moves its object between spots, so that the enemy, pinned to this object while it
// aims, comes up somewhere else each time: a dodge. MoveToNextSpot picks one of `spots` at
// random (the world's Random), never the one it is at when there are two or more.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

class AimSpots : public platform::engine::Component {
public:
    // World positions.
    std::vector<platform::engine::Vec3> spots;

    void MoveToNextSpot();
    // The index of the spot the object was last moved to, -1 before the first move.
    int CurrentSpot() const { return _current; }

private:
    int _current = -1;
};

}  // namespace breakroom::game
