#pragma once
// Raises the analytics event `eventName` on the scene's AnalyticManager; without a manager the
// event is dropped and the list goes on. Each entry of `parameters` first sets a parameter of
// the event: the value of `variable` when one is named and holds a number, a text or a flag
// (read for the list's target); otherwise `text` when it is not empty, else `number` (so a
// level counter not yet stored reads 0). So content says which minigame ended, how, and at
// what level.

#include <string>
#include <vector>

#include "platform/vscript/Action.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

struct AnalyticsEventParameter {
    std::string name;
    platform::vscript::VariableReference variable;
    std::string text;
    float number = 0;
};

class ActionDispatchAnalyticsEvent : public platform::vscript::Action {
public:
    std::string eventName;
    std::vector<AnalyticsEventParameter> parameters;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
    platform::vscript::ActionStep Execute(platform::engine::SceneObject* target,
                                          platform::vscript::ActionList& actions,
                                          int index) override;
};

}  // namespace breakroom::game
