#pragma once
// The saved player record. Of its members only soundSetting is used by the game today (the
// sound manager); the rest keep their place in the file.

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/flow/PlayerDataHandler.h"
#include "platform/serial/NrbfValue.h"
#include "platform/serial/Result.h"

namespace breakroom::game {

class PlayerData : public PlayerDataHandler<PlayerData> {
public:
    std::int32_t score = 0;
    std::int32_t highScore = 0;
    float cash = 10;
    std::vector<std::int32_t> unlockedSkinItems;
    std::int32_t selectedSkinID = 0;
    bool soundSetting = true;
    bool adsRemoved = false;

    // The name the file records for the record's library.
    static constexpr std::string_view kLibrary =
        "Breakroom, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    platform::serial::ClassObject ToRecord() const;
    // Members are matched by name; every member must be there with its type.
    static platform::serial::Result<PlayerData> FromRecord(
        const platform::serial::ClassObject& record);

    bool operator==(const PlayerData& o) const {
        return score == o.score && highScore == o.highScore && cash == o.cash &&
               unlockedSkinItems == o.unlockedSkinItems && selectedSkinID == o.selectedSkinID &&
               soundSetting == o.soundSetting && adsRemoved == o.adsRemoved;
    }
};

}  // namespace breakroom::game
