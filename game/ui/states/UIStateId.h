#pragma once
// The interface state machine's enumerations: its state ids and its transition ids, with
// their name tables (for the machine's messages and for content). Only ALLCLOSED, POPUPOPEN,
// OPENING_POPUP and CLOSING_POPUP have states or transitions; the others are reserved.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/ui/states/StateNames.h"

namespace breakroom::game {

enum class UIStateId : std::int32_t {
    ALLCLOSED = 0,
    POPUPOPEN = 1,
    OTHERUPGRADESOPEN = 2,
    SPINWHEEL = 3,
};

enum class UIStateTransition : std::int32_t {
    OPENING_POPUP = 0,
    CLOSING_POPUP = 1,
    OPENING_OTHERUPGRADES = 2,
    CLOSING_OTHERUPGRADES = 3,
    OPENING_SPINWHEEL = 4,
    CLOSING_SPINWHEEL = 5,
};

inline constexpr std::array<std::string_view, 4> kUIStateIdNames = {
    "ALLCLOSED", "POPUPOPEN", "OTHERUPGRADESOPEN", "SPINWHEEL"};
inline constexpr std::array<std::string_view, 6> kUIStateTransitionNames = {
    "OPENING_POPUP",         "CLOSING_POPUP",     "OPENING_OTHERUPGRADES",
    "CLOSING_OTHERUPGRADES", "OPENING_SPINWHEEL", "CLOSING_SPINWHEEL"};

constexpr std::string_view TypeNameOf(TypeTag<UIStateId>) {
    return "UIStateId";
}
constexpr std::string_view TypeNameOf(TypeTag<UIStateTransition>) {
    return "UIStateTransition";
}
inline std::string ValueNameOf(UIStateId id) {
    return ValueNameFrom(kUIStateIdNames, id);
}
inline std::string ValueNameOf(UIStateTransition t) {
    return ValueNameFrom(kUIStateTransitionNames, t);
}

}  // namespace breakroom::game
