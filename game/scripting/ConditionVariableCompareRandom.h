#pragma once
// True when `numberProperty` (read for the target) is strictly greater than a fresh uniform
// random number in [0, 1]: 0.5 passes about half of the time, 1 almost always, 0 never.

#include "platform/vscript/Condition.h"
#include "platform/vscript/Property.h"

namespace breakroom::game {

class ConditionVariableCompareRandom : public platform::vscript::Condition {
public:
    platform::vscript::NumberProperty numberProperty = 0.5f;

    bool Check(platform::engine::SceneObject* target) override;
};

}  // namespace breakroom::game
