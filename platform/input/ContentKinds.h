#pragma once
// The input module's types as content names them: a ScreenDepth (a distance in front of a
// camera) wherever a kind's field holds one, as {"distance": 5, "camera": "Main Camera"}.

#include "platform/content/TypeBuilder.h"
#include "platform/input/ScreenDepth.h"

namespace breakroom::platform::input {

void Describe(content::TypeBuilder<ScreenDepth>& b);

}  // namespace breakroom::platform::input
