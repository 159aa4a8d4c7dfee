#pragma once
// EnqueueWhenDisabled: hands its object back to the ObjectSpawner (the one it was made under,
// else the scene's) under `itemName` each time the object is switched off.

#include <string>

#include "platform/engine/Component.h"

namespace breakroom::game {

class EnqueueWhenDisabled : public platform::engine::Component {
public:
    std::string itemName = "Ball";

protected:
    void OnDisable() override;
};

}  // namespace breakroom::game
