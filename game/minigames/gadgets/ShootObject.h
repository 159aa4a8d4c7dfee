#pragma once
// ShootObject: throws a "Ball" from the scene's ObjectSpawner: ThrowObject(release) switches
// one on at the release point, unturned, moving at the release's direction × velocityMultiplier.
// Without a spawner it says so and throws nothing.

#include "game/foundation/PositionDirection.h"
#include "platform/engine/Component.h"

namespace breakroom::game {

class ShootObject : public platform::engine::Component {
public:
    static constexpr const char* kItemName = "Ball";
    float velocityMultiplier = 10;

    void ThrowObject(PositionDirection positionDirection);
    int throws() const { return _throws; }

private:
    int _throws = 0;
};

}  // namespace breakroom::game
