/*
 * Raises an analytics event from a script list, filling in the event's parameters one by one
 * before the event itself is queued.
 */
#include "game/services/analytics/ActionDispatchAnalyticsEvent.h"

#include "game/services/analytics/AnalyticManager.h"

namespace breakroom::game {

namespace {

using platform::analytics::ParameterValue;

// An empty result means the variable holds none of the three kinds, and tells the caller to fall
// back. Numbers widen from float to double.
ParameterValue ToParameter(const platform::vscript::Value& value) {
    if (const float* number = value.number())
        return static_cast<double>(*number);
    if (const std::string* text = value.string())
        return *text;
    if (const bool* flag = value.boolean())
        return *flag;
    return std::monostate{};
}

}  // namespace

bool ActionDispatchAnalyticsEvent::InstantExecute(platform::engine::SceneObject* target,
                                                  platform::vscript::ActionList&, int) {
    AnalyticManager* manager = AnalyticManager::Instance();
    if (!manager)
        return true;
    for (const AnalyticsEventParameter& parameter : parameters) {
        if (parameter.name.empty())
            continue;
        ParameterValue value = std::monostate{};
        if (parameter.variable.IsSet())
            value = ToParameter(parameter.variable.Get(target));
        // Only a missing value falls back. A variable holding 0, false or an empty text counts as
        // a value and is sent as it is.
        if (std::holds_alternative<std::monostate>(value)) {
            if (!parameter.text.empty())
                value = parameter.text;
            else
                value = static_cast<double>(parameter.number);
        }
        manager->AddEventParameter(eventName, parameter.name, std::move(value));
    }
    // Comes last because CustomEvent copies the parameters as they stand at that moment; anything
    // set afterwards would miss this event.
    manager->CustomEvent(eventName);
    return true;
}

platform::vscript::ActionStep ActionDispatchAnalyticsEvent::Execute(
    platform::engine::SceneObject* target, platform::vscript::ActionList& actions, int index) {
    InstantExecute(target, actions, index);
    return Action::Execute(target, actions, index);
}

}  // namespace breakroom::game
