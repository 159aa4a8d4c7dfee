#pragma once
// FractureOnContactWithTag: a FractureOnImpact that a ball does not break. A 3D contact from an
// object (or body) tagged `targetTag` is ignored; any other goes to the usual impact handling,
// which may shatter the object.

#include <string>

#include "platform/effects/FractureOnImpact.h"

namespace breakroom::game {

class FractureOnContactWithTag : public platform::effects::FractureOnImpact {
public:
    std::string targetTag = "Ball";
    void OnCollisionEnter(const platform::physics3d::Collision& collision) override;
};

}  // namespace breakroom::game
