// `breakroom save show|set|clear`: the saved player record, for testers.

#include <charconv>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "game/flow/PlayerData.h"
#include "platform/serial/FileIO.h"
#include "platform/serial/NrbfReader.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Settings.h"

namespace breakroom::app {

using game::PlayerData;
using namespace platform;

namespace {

nlohmann::ordered_json ToJson(const PlayerData& d) {
    return {{"score", d.score},
            {"highScore", d.highScore},
            {"cash", d.cash},
            {"unlockedSkinItems", d.unlockedSkinItems},
            {"selectedSkinID", d.selectedSkinID},
            {"soundSetting", d.soundSetting},
            {"adsRemoved", d.adsRemoved}};
}

bool ParseInt(const std::string& text, std::int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Sets one member from text; returns an error message, empty on success.
std::string SetMember(PlayerData& d, const std::string& member, const std::string& value) {
    auto intMember = [&](std::int32_t& field) -> std::string {
        return ParseInt(value, field) ? "" : "'" + value + "' is not a 32-bit integer";
    };
    auto boolMember = [&](bool& field) -> std::string {
        if (value == "true" || value == "1")
            field = true;
        else if (value == "false" || value == "0")
            field = false;
        else
            return "'" + value + "' is not true or false";
        return "";
    };
    if (member == "score")
        return intMember(d.score);
    if (member == "highScore")
        return intMember(d.highScore);
    if (member == "selectedSkinID")
        return intMember(d.selectedSkinID);
    if (member == "soundSetting")
        return boolMember(d.soundSetting);
    if (member == "adsRemoved")
        return boolMember(d.adsRemoved);
    if (member == "cash") {
        char* end = nullptr;
        float f = std::strtof(value.c_str(), &end);
        if (value.empty() || *end != '\0')
            return "'" + value + "' is not a number";
        d.cash = f;
        return "";
    }
    if (member == "unlockedSkinItems") {
        std::vector<std::int32_t> items;
        std::stringstream in(value);
        for (std::string part; std::getline(in, part, ',');) {
            std::int32_t v;
            if (!ParseInt(part, v))
                return "'" + part + "' in the list is not a 32-bit integer";
            items.push_back(v);
        }
        d.unlockedSkinItems = std::move(items);
        return "";
    }
    return "no member '" + member +
           "' (members: score, highScore, cash, unlockedSkinItems, selectedSkinID, soundSetting, "
           "adsRemoved)";
}

int Show(const CommonOptions& common) {
    // Reads the file directly, so showing creates nothing in the folder.
    std::string error;
    auto dir = store::DataDirectory::Resolve(common.dataDir, error);
    if (!dir) {
        std::fprintf(stderr, "breakroom save show: %s\n", error.c_str());
        return 1;
    }
    auto path = dir->Path() / game::kPlayerDataFileName;
    PlayerData record;
    if (serial::FileExists(path)) {
        auto bytes = serial::ReadWholeFile(path);
        auto root = bytes ? serial::ReadNrbf(*bytes)
                          : serial::Result<serial::ClassObjectPtr>(bytes.GetError());
        auto read =
            root ? PlayerData::FromRecord(**root) : serial::Result<PlayerData>(root.GetError());
        if (!read) {
            std::fprintf(stderr, "breakroom save show: %s is not a readable record: %s\n",
                         path.c_str(), read.GetError().message.c_str());
            return 1;
        }
        record = std::move(*read);
    } else {
        std::fprintf(stderr, "breakroom save show: no file at %s; this is a fresh record\n",
                     path.c_str());
    }
    std::puts(ToJson(record).dump(2).c_str());
    return 0;
}

// Runs `body` in a world whose persistent-data folder is the chosen one.
template <typename Body>
int WithWorld(const CommonOptions& common, Body body) {
    engine::World world{engine::WorldDesc{.seed = common.seed}};
    auto dir = store::DataDirectory::Open(common.dataDir, world.log);
    if (!dir)
        return 1;
    world.EmplaceService<store::Settings>(dir->Path());
    engine::LogCapture errors(world.log);
    int code = body();
    return code != 0 ? code : (errors.Count(engine::LogLevel::Error) > 0 ? 1 : 0);
}

}  // namespace

void AddSaveCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* save = app.add_subcommand("save", "Show or change the saved player record (for testers)");
    save->require_subcommand(1);
    save->add_subcommand("show", "Print the record as JSON")->callback([&] {
        result.code = Show(common);
    });

    auto* set = save->add_subcommand("set", "Change one member and save");
    static std::string member, value;
    set->add_option("MEMBER", member,
                    "score, highScore, cash, unlockedSkinItems (1,2,3), selectedSkinID, "
                    "soundSetting, adsRemoved")
        ->required();
    set->add_option("VALUE", value, "The new value")->required();
    set->callback([&] {
        result.code = WithWorld(common, [] {
            PlayerData& d = PlayerData::Instance();
            if (std::string error = SetMember(d, member, value); !error.empty()) {
                std::fprintf(stderr, "breakroom save set: %s\n", error.c_str());
                return 2;
            }
            if (!d.SaveData())
                return 1;
            std::puts(ToJson(d).dump(2).c_str());
            return 0;
        });
    });

    save->add_subcommand("clear", "Delete the saved record")->callback([&] {
        result.code = WithWorld(common, [] {
            PlayerData::Clear();
            return 0;
        });
    });
}

}  // namespace breakroom::app
