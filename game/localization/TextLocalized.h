#pragma once
// TextLocalized: a rich text label whose text is the scripting layer's localized text of its
// localizable string, updated when it is made, when it is enabled and whenever the layer
// announces a change of language.

#include <string>

#include "platform/engine/Event.h"
#include "platform/ui/TextLabel.h"
#include "platform/vscript/Localization.h"

namespace breakroom::game {

class TextLocalized : public platform::ui::TextLabel {
public:
    platform::vscript::LocalizedString locString;
    bool exitingApplication = false;

    // The label shows the localized text of `locString` (left alone when its key is empty).
    void UpdateText();
    void ChangeKey(std::string textKey);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen();
    void StopListening();

    platform::engine::ListenerToken _token{};
    bool _listening = false;
};

}  // namespace breakroom::game
