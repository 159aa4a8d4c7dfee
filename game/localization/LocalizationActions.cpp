/*
 * Fills a text label from the localization table and writes diagnostics to the world's log. Both
 * entry points of the text action run the same Apply, which looks up the tag's text, formats it
 * with the variable's value and moves the result into the label. The culture listing and
 * SetLanguage only log.
 */
#include "game/localization/LocalizationActions.h"

#include "game/foundation/CompositeFormat.h"
#include "game/localization/LocalizationManager.h"
#include "platform/culture/CultureInfo.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {

namespace vs = platform::vscript;

void ActionSetLocalizedTextWithTag::Apply(platform::engine::SceneObject* target,
                                          vs::ActionList& actions) {
    platform::ui::TextGraphic* label = _textLabel.Get();
    if (!label)
        return;
    LocalizationManager* manager = LocalizationManager::Instance();
    // Without a manager the tag itself serves as the format, so a tag such as "button.get.text"
    // ends up in the label as it is.
    const std::string_view format =
        manager ? manager->GetLocalizedEntry(_targetKey.tagId) : std::string_view(_targetKey.tagId);
    // The value is read without a target; whether it is a number is asked with the action's
    // own target, and a number is passed as a float.
    const bool isNumber = variable.Get(target).type() == vs::ValueType::Number;
    const vs::Value value = variable.Get(nullptr);
    std::string text;
    std::string plain;
    std::string why;
    bool ok = false;
    // Both checks must hold, because the type came from a read with the target and the value from
    // one without. Otherwise the value goes in as text and number() is not dereferenced.
    if (isNumber && value.number()) {
        ok = CompositeFormat::TryFormat(format, {FormatArgument(*value.number())}, text, &why);
    } else {
        plain = value.ToText();
        ok = CompositeFormat::TryFormat(format, {FormatArgument(plain)}, text, &why);
    }
    if (!ok) {
        actions.world().log.Warning(
            "ActionSetLocalizedTextWithTag: {}; the text of '{}' is shown unformatted", why,
            _targetKey.tagId);
        // Overwrites whatever a failed format left in text, so the label gets the whole
        // unformatted string.
        text.assign(format);
    }
    label->text = std::move(text);
}

bool ActionSetLocalizedTextWithTag::InstantExecute(platform::engine::SceneObject* target,
                                                   vs::ActionList& actions, int) {
    Apply(target, actions);
    return true;
}

vs::ActionStep ActionSetLocalizedTextWithTag::Execute(platform::engine::SceneObject* target,
                                                      vs::ActionList& actions, int index) {
    Apply(target, actions);
    return Action::Execute(target, actions, index);
}

std::string ActionChangeLanguageToSystemLanguage::CultureList() {
    std::string entry;
    std::string line;
    for (const auto& culture : platform::culture::CultureInfo::GetCultures()) {
        CompositeFormat::TryFormat(
            "{0}  {1}", {FormatArgument(culture.englishName), FormatArgument(culture.lcid)}, line);
        // The break goes before each entry except the first, so the list has no empty last line.
        if (!entry.empty())
            entry += '\n';
        entry += line;
    }
    return entry;
}

bool ActionChangeLanguageToSystemLanguage::InstantExecute(platform::engine::SceneObject*,
                                                          vs::ActionList& actions, int) {
    actions.world().log.Info(CultureList());
    return true;
}

void SetLocalizationLanguage::SetLanguage(std::int32_t language) {
    world().log.Info("Trying to set language {0}", language);
    if (auto name = SystemLanguageCustomNameOf(language))
        world().log.Info("Setting language to {0}", *name);
}

}  // namespace breakroom::game
