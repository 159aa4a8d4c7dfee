#pragma once
// LocalizationLanguageChangeUI: a language switcher. Its first text label among its children
// shows the current language's name; SetNextLanguage (bound to the switcher's button) makes
// the table's next language current, so that every shown text follows.

#include "game/localization/LocalizationRecords.h"
#include "platform/engine/Component.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::game {

class LocalizationLanguageChangeUI : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::TextGraphic> currentLanguageText;
    LocalizationLanguage currentLanguage;

    void SetNextLanguage();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowName();
};

}  // namespace breakroom::game
