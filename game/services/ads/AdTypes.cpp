/*
 * Turns the advert enumerations into text, and rewarded-video names back into values. Each
 * ToString() passes its value and a name table to NameOf(), while ParseRewardedVideoName()
 * searches the same table its ToString() reads, so a named value survives the trip both ways.
 */
#include "game/services/ads/AdTypes.h"

#include <array>

namespace breakroom::game {

namespace {

template <std::size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, std::int32_t value) {
    // The value is used directly as the index: AdType 2 gives "RewardedVideo", while 9 lies past
    // the seven names and gives "9".
    if (value >= 0 && static_cast<std::size_t>(value) < N)
        return std::string(names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

// Names stand in the order of the enumeration's values, which run from 0 without gaps. A name
// inserted out of place would shift the ones after it, and with the size raised but a name left
// out, the last entry would be empty text.
constexpr std::array<std::string_view, 7> kAdTypes = {
    "Undefined", "Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall", "Banner"};
constexpr std::array<std::string_view, 14> kRewardedVideoNames = {"DefaultRewardedVideo",
                                                                  "Skip_Level",
                                                                  "End_level_Winnings",
                                                                  "Desk_Unlock",
                                                                  "Double_Salary",
                                                                  "Unlock_Skin",
                                                                  "Extra_Unit",
                                                                  "Upgrade_Speed",
                                                                  "Extra_Officer",
                                                                  "Free_Money",
                                                                  "Double_Offline_Earnings",
                                                                  "Play_Boss",
                                                                  "Play_Boss_Double_Reward",
                                                                  "Outfit_Unlock"};
constexpr std::array<std::string_view, 8> kAdPlacements = {
    "DefaultBanner",     "Next_Level_Unlocked", "New_Unlock",        "New_Upgrade",
    "Max_Stack_Reached", "Trash_Used",          "Client_Dispatched", "Coins_Collected"};

}  // namespace

std::string ToString(AdType type) {
    return NameOf(kAdTypes, static_cast<std::int32_t>(type));
}

std::string ToString(RewardedVideoName name) {
    return NameOf(kRewardedVideoNames, static_cast<std::int32_t>(name));
}

std::optional<RewardedVideoName> ParseRewardedVideoName(std::string_view text) {
    for (std::size_t i = 0; i < kRewardedVideoNames.size(); ++i) {
        // The position found is the value: "Free_Money" matches at 9. Case counts, and the number
        // text NameOf() gives for an unnamed value is not read back.
        if (kRewardedVideoNames[i] == text)
            return static_cast<RewardedVideoName>(i);
    }
    return std::nullopt;
}

std::string ToString(AdPlacement placement) {
    return NameOf(kAdPlacements, static_cast<std::int32_t>(placement));
}

}  // namespace breakroom::game
