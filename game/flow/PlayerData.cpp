/*
 * Locates the player data file, renames a damaged one out of the way, and converts a PlayerData to
 * and from a serialized class record. PlayerDataHandler asks for the path on each load, clear and
 * save, and takes an empty path to mean there is nowhere to store the record. ToRecord and
 * FromRecord must stay in step: a member written under one name or type and read under another
 * makes the whole load fail.
 */
#include "game/flow/PlayerData.h"

#include <optional>

#include "platform/serial/NrbfList.h"

namespace breakroom::game {

namespace serial = platform::serial;

std::filesystem::path PlayerDataFilePath() {
    auto* world = platform::engine::World::Current();
    if (!world)
        return {};
    auto* settings = world->FindService<platform::store::Settings>();
    if (!settings || settings->folder().empty())
        return {};
    return settings->folder() / kPlayerDataFileName;
}

platform::engine::Result<std::filesystem::path> MovePlayerDataAside(
    const std::filesystem::path& file) {
    auto now = std::chrono::system_clock::now();
    std::string stamp =
        fmt::format("{:%Y%m%d-%H%M%S}", std::chrono::floor<std::chrono::seconds>(now));
    std::filesystem::path target = file;
    target += ".corrupt-" + stamp;
    // The stamp counts whole seconds, so a second damaged file in the same second finds its name
    // taken and tries -2, then -3, until one is free; the rename then does not replace an earlier
    // copy.
    for (int n = 2; std::filesystem::exists(target); ++n) {
        target = file;
        target += fmt::format(".corrupt-{}-{}", stamp, n);
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec)
        return platform::engine::Error{ec.message()};
    return target;
}

serial::ClassObject PlayerData::ToRecord() const {
    return {"PlayerData",
            std::string(kLibrary),
            {
                serial::Member::Int32("score", score),
                serial::Member::Int32("highScore", highScore),
                serial::Member::Single("cash", cash),
                serial::Int32ListMember("unlockedSkinItems", unlockedSkinItems),
                serial::Member::Int32("selectedSkinID", selectedSkinID),
                serial::Member::Boolean("soundSetting", soundSetting),
                serial::Member::Boolean("adsRemoved", adsRemoved),
            }};
}

serial::Result<PlayerData> PlayerData::FromRecord(const serial::ClassObject& r) {
    if (r.className != "PlayerData") {
        return serial::Error{"expected a PlayerData record, found class '" + r.className + "'", {}};
    }
    std::optional<serial::Error> error;
    // Reading goes on after a failure, but the first error is the one kept. Fields filled by then
    // do not matter, since the error is returned in place of d.
    auto take = [&error](auto result, auto& field) {
        if (result) {
            field = *result;
        } else if (!error) {
            error = result.GetError();
        }
    };
    PlayerData d;
    take(r.Get<std::int32_t>("score"), d.score);
    take(r.Get<std::int32_t>("highScore"), d.highScore);
    take(r.Get<float>("cash"), d.cash);
    take(serial::GetInt32List(r, "unlockedSkinItems"), d.unlockedSkinItems);
    take(r.Get<std::int32_t>("selectedSkinID"), d.selectedSkinID);
    take(r.Get<bool>("soundSetting"), d.soundSetting);
    take(r.Get<bool>("adsRemoved"), d.adsRemoved);
    if (error)
        return *error;
    return d;
}

}  // namespace breakroom::game
