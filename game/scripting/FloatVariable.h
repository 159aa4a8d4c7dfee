#pragma once
// A float kept in a data asset and shared by every FloatReference that names it: a change to
// `Value` is seen at once by all of them.

#include "game/scripting/DescriptionVariableSO.h"

namespace breakroom::game {

class FloatVariable : public DescriptionVariableSO {
public:
    float Value = 0;
};

}  // namespace breakroom::game
