#pragma once
// AdBot: the autoplay's player for the stand-in network's full-screen ads. When an ad shows it
// waits a reaction time, then presses the close button once the countdown lets it (a rewarded
// video it skips now and then instead, by `skipChance`), through the pointer feed like a
// finger. Registered as the screen bot "ads", so every scene the autoplay enters has one.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace breakroom::game {

class MinigameBots;

class AdBot : public platform::engine::Component {
public:
    float skipChance = 0.15f;
    platform::engine::Vec2 reactionSeconds{0.3f, 0.8f};  // real seconds
    int pointerId = 7;

    static AdBot& Attach(platform::engine::World& world);
    int presses() const { return _presses; }

protected:
    void Update() override;

private:
    float _timer = -1;
    bool _decided = false;
    bool _skip = false;
    bool _down = false;
    platform::engine::Vec2 _at{};
    int _presses = 0;
};

void RegisterAdBot(MinigameBots& bots);

}  // namespace breakroom::game
