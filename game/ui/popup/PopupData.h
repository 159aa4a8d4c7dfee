#pragma once
// PopupData: everything one popup shows, as a value record: texts, picture, up to three
// buttons and their layout, the close button, colours, extra content elements and the
// celebration effect. Popups wait in the queue by `priority` (lower first).
//
// Equality (and the hash) compares what the popup shows, not what it does: the close
// button's action, the added content and its placement, and the buttons' callbacks are left
// out, so two requests for the same popup with different callbacks count as one.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/popup/PopupButton.h"
#include "game/ui/popup/PopupImage.h"
#include "game/ui/popup/PopupText.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

enum class ButtonsLayout : std::int32_t { Horizontal = 0, Vertical = 1 };
enum class AdditionalContentPlacement : std::int32_t { Bottom = 0, Top = 1, Middle = 2 };

struct PopupData {
    bool showCloseButton = true;
    bool useLevelupParticles = false;
    std::int32_t priority = 0;  // lower is shown first
    PopupText::Settings titleSettings = PopupText::Settings::DefaultLeftCentered();
    PopupText::Settings bottomDescriptionSettings = PopupText::Settings::GetDefaultFontSize(14);
    PopupText::Settings middleDescriptionSettings = PopupText::Settings::GetDefaultFontSize(14);
    PopupText::Settings topDescriptionSettings = PopupText::Settings::GetDefaultFontSize(14);
    PopupImage::Settings imageSettings = PopupImage::Settings::Default();
    PopupButton::Settings button1Settings = PopupButton::Settings::DefaultOk();
    PopupButton::Settings button2Settings = PopupButton::Settings::DisabledDefault();
    PopupButton::Settings button3Settings = PopupButton::Settings::DisabledDefault();
    ButtonsLayout buttonsLayout = ButtonsLayout::Horizontal;
    // Empty: the close button closes the popup.
    std::function<void()> closeButtonAction;
    platform::engine::Color BackgroundColor{0, 0, 0, 0.5f};
    platform::engine::Color titleBackgroundColor{255.0f / 255, 172.0f / 255, 56.0f / 255, 1};
    // Interface objects moved into the popup while it shows, and back afterwards.
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> additionalContent;
    AdditionalContentPlacement additionalContentPlacement = AdditionalContentPlacement::Bottom;
    float elementsSpacing = 15;

    PopupData() = default;
    // Default() with the title and the bottom description.
    PopupData(std::string _title, std::string bottomDescription);
    static PopupData Default() { return PopupData(); }

    // By priority alone: negative, zero or positive.
    int CompareTo(const PopupData& other) const {
        return priority < other.priority ? -1 : (priority > other.priority ? 1 : 0);
    }
    bool operator==(const PopupData& other) const;
    std::int32_t GetHashCode() const;
};

}  // namespace breakroom::game

template <>
struct std::hash<breakroom::game::PopupData> {
    std::size_t operator()(const breakroom::game::PopupData& d) const {
        return static_cast<std::uint32_t>(d.GetHashCode());
    }
};
