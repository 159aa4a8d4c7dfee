#pragma once
// Something that takes hit points away when damaged (a dodgeball competitor).

#include <cstdint>

namespace breakroom::game {

class IDamageable {
public:
    virtual void Damage(std::int32_t damage) = 0;

protected:
    ~IDamageable() = default;
};

}  // namespace breakroom::game
