#pragma once
// ActionWindow: a scripting action that opens or closes a window by its class name, or
// closes every window, through the WindowManager. Instant. An `action` outside the three
// values stops the action list with an out-of-range error.

#include <cstdint>
#include <string>

#include "platform/vscript/Action.h"

namespace breakroom::game {

class ActionWindow : public platform::vscript::Action {
public:
    enum class Type : std::int32_t { Open = 0, Close = 1, CloseAll = 2 };

    Type action = Type::Open;
    std::string windowName;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game
