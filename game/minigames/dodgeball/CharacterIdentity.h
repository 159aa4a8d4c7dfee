#pragma once
// CharacterIdentity: the name a character carries, added to it with its name tag.

#include "game/minigames/dodgeball/PlayerIdentity.h"
#include "platform/engine/Component.h"

namespace breakroom::game {

class CharacterIdentity : public platform::engine::Component {
public:
    PlayerIdentity identity;

    const PlayerIdentity& Identity() const { return identity; }
    void Init(PlayerIdentity newIdentity) { identity = std::move(newIdentity); }
};

}  // namespace breakroom::game
