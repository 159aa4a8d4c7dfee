/*
 * Start and OnEnable both lead to UpdateLanguage, which fetches the tag's text when the language
 * number differs from the stored one and passes it to the virtual SetText. The format variant
 * overrides that step to fill in a value, then hands the result to the base version for display.
 */
#include "game/localization/LocalizedElement.h"

#include "game/foundation/CompositeFormat.h"
#include "game/localization/LocalizationManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"

namespace breakroom::game {

void LocalizedElement::Start() {
    mStarted = true;
    UpdateLanguage();
}

void LocalizedElement::OnEnable() {
    // An enable that comes before Start does nothing, leaving the first update to Start.
    if (mStarted)
        UpdateLanguage();
}

void LocalizedElement::UpdateLanguage() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager)
        return;
    const std::int32_t language = manager->LocalizationLanguage();
    if (language == mLanguage)
        return;
    SetText(manager->GetLocalizedEntry(key.tagId));
    mLanguage = language;
}

void LocalizedElement::SetText(std::string_view text) {
    if (auto* plain = gameObject().GetComponent<platform::ui::Text>())
        plain->text.assign(text);
    if (auto* label = gameObject().GetComponent<platform::ui::TextLabel>())
        label->text.assign(text);
}

void LocalizedElementFormat::SetText(std::string_view text) {
    const std::string value = _targetVariableValue.Get(nullptr).ToText();
    std::string why;
    if (!CompositeFormat::TryFormat(text, {FormatArgument(value)}, _formatted, &why)) {
        world().log.Warning("LocalizedElementFormat on '{}': {}; the text is shown unformatted",
                            gameObject().name(), why);
        // The base call below shows _formatted either way, so a failed format must replace its
        // contents.
        _formatted.assign(text);
    }
    LocalizedElement::SetText(_formatted);
}

}  // namespace breakroom::game
