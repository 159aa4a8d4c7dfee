#pragma once
// PlayerHook: marks the player's character. Other characters find the player through it
// (the enemy's brain aims at the player hook's transform).

#include "platform/engine/Component.h"

namespace breakroom::platform::engine {
class World;
class Transform;
}  // namespace breakroom::platform::engine

namespace breakroom::platform::character {

class PlayerHook : public engine::Component {
public:
    // The first live player hook in the loaded scenes, or nullptr.
    static PlayerHook* Find(engine::World& world);
    // Its object's transform, or nullptr when there is no player.
    static engine::Transform* PlayerTransform(engine::World& world);
};

}  // namespace breakroom::platform::character
