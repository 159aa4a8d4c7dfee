#pragma once
// The kinds of advert and the placement names the ads facade is asked for. A placement's text
// is its value's name, exactly ("Free_Money"): that text is what the network is handed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace breakroom::game {

enum class AdType : std::int32_t {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
};

enum class RewardedVideoName : std::int32_t {
    DefaultRewardedVideo = 0,
    Skip_Level = 1,
    End_level_Winnings = 2,
    Desk_Unlock = 3,
    Double_Salary = 4,
    Unlock_Skin = 5,
    Extra_Unit = 6,
    Upgrade_Speed = 7,
    Extra_Officer = 8,
    Free_Money = 9,
    Double_Offline_Earnings = 10,
    Play_Boss = 11,
    Play_Boss_Double_Reward = 12,
    Outfit_Unlock = 13,
};

// The placement of an interstitial.
enum class AdPlacement : std::int32_t {
    DefaultBanner = 0,
    Next_Level_Unlocked = 1,
    New_Unlock = 2,
    New_Upgrade = 3,
    Max_Stack_Reached = 4,
    Trash_Used = 5,
    Client_Dispatched = 6,
    Coins_Collected = 7,
};

// The value's name; a value outside the enumeration gives its number as text.
std::string ToString(AdType type);
std::string ToString(RewardedVideoName name);
std::string ToString(AdPlacement placement);
// The placement of that name, exactly; nothing for any other text.
std::optional<RewardedVideoName> ParseRewardedVideoName(std::string_view text);

// One kind of advert as the facade keeps it. Only `externalShowValidation` (a veto code may
// set) and `alreadyLoaded` (whether the network has the banner) are read by the game; the rest
// belongs to a network's settings.
struct Ad {
    std::string placementID;
    std::string analyticPlacementID;
    bool useFrequency = true;
    std::int32_t adFrequency = 1;
    float delay = 0;
    std::int32_t callCount = 0;
    std::function<void()> success;
    std::function<void()> closed;
    bool shouldReward = false;
    bool alreadyClosed = false;
    std::function<bool()> externalShowValidation;
    bool alreadyLoaded = false;
};

}  // namespace breakroom::game
