#pragma once
// AdBot: the autoplay's player for the stand-in network's full-screen ads. When an ad shows it
// waits a reaction time, then presses the close button once the countdown lets it (a rewarded
// video it skips now and then instead, by `skipChance`), through the pointer feed like a
// finger. Registered as the screen bot "ads", so every scene the autoplay enters has one.

#include "platform/pointer/TapBot.h"

namespace breakroom::game {

class MinigameBots;

class AdBot : public platform::pointer::TapBot {
public:
    AdBot() {
        reactionSeconds = {0.3f, 0.8f};
        pointerId = 7;
    }

    float skipChance = 0.15f;

    static AdBot& Attach(platform::engine::World& world);
    int presses() const { return taps(); }

protected:
    void Update() override;

private:
    bool _decided = false;
    bool _skip = false;
};

void RegisterAdBot(MinigameBots& bots);

}  // namespace breakroom::game
