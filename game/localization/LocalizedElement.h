#pragma once
// LocalizedElement: shows the text of one tag of the localization table in the current
// language on its object's plain UI text and rich text label (each that the object has).
// It updates on its first frame, whenever it is enabled after that, and when the localization
// service refreshes the shown texts; a language that has not changed since its last update
// leaves the text alone.
//
// LocalizedElementFormat shows the tag's text as a composite format filled in with the value
// of a global variable ("Day {0}"), as it was at the last update. A text whose items do not
// fit one value is logged and shown unformatted.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/localization/LocalizationRecords.h"
#include "platform/engine/Component.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class LocalizedElement : public platform::engine::Component {
public:
    LocalizationTagId key;
    bool mStarted = false;
    std::int32_t mLanguage = 0;  // the language whose text is shown

    // Shows the tag's text when the current language differs from the shown one.
    void UpdateLanguage();
    virtual void SetText(std::string_view text);

protected:
    void Start() override;
    void OnEnable() override;
};

class LocalizedElementFormat : public LocalizedElement {
public:
    platform::vscript::VariableReference _targetVariableValue =
        platform::vscript::VariableReference::Global("");

    void SetText(std::string_view text) override;

private:
    std::string _formatted;
};

}  // namespace breakroom::game
