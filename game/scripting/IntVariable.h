#pragma once
// An int kept in a data asset and shared by every IntReference that names it.

#include <cstdint>

#include "game/scripting/DescriptionVariableSO.h"

namespace breakroom::game {

class IntVariable : public DescriptionVariableSO {
public:
    std::int32_t Value = 0;
};

}  // namespace breakroom::game
