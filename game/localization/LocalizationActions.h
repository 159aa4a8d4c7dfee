#pragma once
// The localization's scripting actions and its two debugging helpers.
//
// ActionSetLocalizedTextWithTag writes the text of a tag, as a composite format filled in
// with a variable's value ("{0} coins"), into a text label. A text whose items do not fit
// that one value is logged and written unformatted.
// ActionChangeLanguageToSystemLanguage writes every culture the platform knows to the log
// ("English  9", one per line); it changes nothing.
// SetLocalizationLanguage.SetLanguage logs the language it is given.

#include <cstdint>
#include <string>

#include "game/localization/LocalizationRecords.h"
#include "game/localization/SystemLanguageCustom.h"
#include "platform/engine/Component.h"
#include "platform/ui/TextGraphic.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class ActionSetLocalizedTextWithTag : public platform::vscript::Action {
public:
    platform::engine::Ref<platform::ui::TextGraphic> _textLabel;
    LocalizationTagId _targetKey;
    platform::vscript::VariableReference variable;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
    platform::vscript::ActionStep Execute(platform::engine::SceneObject* target,
                                          platform::vscript::ActionList& actions,
                                          int index) override;

private:
    void Apply(platform::engine::SceneObject* target, platform::vscript::ActionList& actions);
};

class ActionChangeLanguageToSystemLanguage : public platform::vscript::Action {
public:
    SystemLanguageCustom language = SystemLanguageCustom::Afrikaans;  // not read

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
    // The log entry: "<English name>  <LCID>" for every known culture, one per line.
    static std::string CultureList();
};

class SetLocalizationLanguage : public platform::engine::Component {
public:
    // Logs "Trying to set language <n>" and, when n is a SystemLanguageCustom value,
    // "Setting language to <name>".
    void SetLanguage(std::int32_t language);
};

}  // namespace breakroom::game
