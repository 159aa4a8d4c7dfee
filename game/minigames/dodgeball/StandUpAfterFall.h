#pragma once
// StandUpAfterFall: gets a fallen competitor back on its feet. Once the competitor has been
// down for `standUpSeconds` (scaled time) and its hit flash is over, it calls OnStandBackUp,
// which resurrects the ragdoll, and raises onStoodUp. A knocked-out competitor stays down.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace breakroom::game {

class BaseCompetitor;

class StandUpAfterFall : public platform::engine::Component {
public:
    platform::engine::Ref<BaseCompetitor> competitor;
    float standUpSeconds = 1.2f;
    platform::engine::WiredEvent<> onStoodUp;

    // Seconds the competitor has been down, 0 while it stands.
    float DownSeconds() const { return _down; }

protected:
    void Update() override;

private:
    float _down = 0;
};

}  // namespace breakroom::game
