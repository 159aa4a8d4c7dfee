#pragma once
// The base of the game's shared-variable assets: data assets holding one tuning value that
// any number of references read (FloatVariable, IntVariable).

#include "platform/engine/Resources.h"

namespace breakroom::game {

class DescriptionVariableSO : public platform::engine::DataAsset {};

}  // namespace breakroom::game
