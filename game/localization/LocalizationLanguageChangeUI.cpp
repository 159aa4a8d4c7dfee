/*
 * Steps through the table's languages and shows the selected one's name in a label. Enabling
 * copies the manager's language into currentLanguage; SetNextLanguage asks the manager for the id
 * after that copy, calls Set on it and then refreshes the label.
 */
#include "game/localization/LocalizationLanguageChangeUI.h"

#include "game/localization/LocalizationManager.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

void LocalizationLanguageChangeUI::Awake() {
    if (!currentLanguageText) {
        currentLanguageText = platform::engine::Ref<platform::ui::TextGraphic>(
            gameObject().GetComponentInChildren<platform::ui::TextGraphic>(true));
    }
}

void LocalizationLanguageChangeUI::OnEnable() {
    // Without a manager the id held so far stays, and its name is still shown.
    if (LocalizationManager* manager = LocalizationManager::Instance())
        currentLanguage.id = manager->LocalizationLanguage();
    ShowName();
}

void LocalizationLanguageChangeUI::SetNextLanguage() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager)
        return;
    currentLanguage.id = manager->GetNextLanguage(currentLanguage.id);
    currentLanguage.Set();
    ShowName();
}

void LocalizationLanguageChangeUI::ShowName() {
    if (auto* label = currentLanguageText.Get())
        label->text = currentLanguage.Name();
}

}  // namespace breakroom::game
