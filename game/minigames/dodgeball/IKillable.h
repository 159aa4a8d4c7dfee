#pragma once
// Something that can be knocked out at once (a dodgeball competitor).

namespace breakroom::game {

class IKillable {
public:
    virtual void Kill() = 0;

protected:
    ~IKillable() = default;
};

}  // namespace breakroom::game
