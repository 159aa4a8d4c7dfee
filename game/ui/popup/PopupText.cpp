/*
 * Builds the text presets and writes a text record to its label, translating the text on the way.
 * The translation happens at fill time, so the record itself keeps the tag.
 */
#include "game/ui/popup/PopupText.h"
#include "game/localization/LocalizationManager.h"

#include "game/ui/popup/RecordHash.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

namespace {
// Equals the default colour in Settings, so GetDefaultFontSize(18) compares equal to Default().
constexpr platform::engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
}

// Covers each member that the defaulted equality compares; a new member has to be added by hand.
std::int32_t PopupText::Settings::GetHashCode() const {
    return recordhash::Fields(fontType, text, fontSize, color, textAnchor);
}

PopupText::Settings PopupText::Settings::Default() {
    return Settings{};
}

PopupText::Settings PopupText::Settings::DefaultLeftCentered() {
    Settings s;
    s.color = platform::engine::Color::White();
    s.textAnchor = platform::ui::TextAlignment::MidlineLeft;
    return s;
}

PopupText::Settings PopupText::Settings::GetDefaultFontSize(std::int32_t size) {
    return GetDefaultFontSize(size, kGrey);
}

PopupText::Settings PopupText::Settings::GetDefaultFontSize(std::int32_t size,
                                                            platform::engine::Color color) {
    Settings s;
    s.fontSize = size;
    s.color = color;
    return s;
}

void PopupText::SetData(const Settings& settings) {
    platform::ui::TextLabel* label = text.Get();
    if (!label)
        return;
    // A text that is a tag of the localization table shows in the current language.
    label->SetTextOrHide(std::string(Localize(settings.text.value_or(std::string()))));
    // The style is written even when the label was just hidden for lack of text.
    label->font = settings.Font();
    label->color = settings.color;
    label->alignment = settings.textAnchor;
    label->fontSize = static_cast<float>(settings.fontSize);
}

}  // namespace breakroom::game
