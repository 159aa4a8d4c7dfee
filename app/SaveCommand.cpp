// `breakroom save show|set|clear`: the saved player record, for testers.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/GameWorld.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/salary/SalaryPayday.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "game/services/feedback/SoundManager.h"
#include "game/ui/leaderboard/ReorderableLeaderBoardItem.h"
#include "platform/serial/FileIO.h"
#include "platform/serial/NrbfReader.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Settings.h"

namespace breakroom::app {

using game::PlayerData;
using namespace platform;

namespace {

// The ordered JSON type keeps the members in the order written here, where the plain type would
// sort them by name. It prints whatever record it is handed: `save show` passes one read from the
// file, `save set` the instance it has just saved.
nlohmann::ordered_json ToJson(const PlayerData& d) {
    return {{"score", d.score},
            {"highScore", d.highScore},
            {"cash", d.cash},
            {"unlockedSkinItems", d.unlockedSkinItems},
            {"selectedSkinID", d.selectedSkinID},
            {"soundSetting", d.soundSetting},
            {"adsRemoved", d.adsRemoved}};
}

// Used only in help and error text. SetMember compares names on its own, so a member added there
// or in ToJson has to be added here by hand.
constexpr const char* kMembers =
    "score, highScore, cash, unlockedSkinItems, selectedSkinID, soundSetting, adsRemoved";

// Succeeds only when from_chars consumes the whole text: "12" gives 12, while "12a", "+5", " 7"
// and empty text fail, as does 3000000000, which exceeds 32 bits. For "12a" the 12 is already in
// out when false is returned, so a caller must not keep out after a failure.
bool ParseInt(const std::string& text, std::int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A finite number that fits a float; an error message, empty on success.
std::string ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    // strtof sets errno on a range error but does not reset it on success, so an old ERANGE would
    // make a good number look out of range.
    errno = 0;
    const float f = std::strtof(text.c_str(), &end);
    // Empty text needs its own test: strtof then leaves end on the terminator, which would look
    // like a complete parse.
    if (text.empty() || *end != '\0')
        return "'" + text + "' is not a number";
    // "1e40" overflows to infinity and "nan" parses without a range error, so both parts of the
    // test are needed. out is written only after it passes.
    if (!std::isfinite(f) || errno == ERANGE)
        return "'" + text + "' is not a finite number a float can hold";
    out = f;
    return "";
}

// The stored settings the game reads and writes, which `save show` shows and `save set` sets.
struct GameSetting {
    std::string key;
    bool wholeNumberAsFloat;  // stored as a float holding a whole number (a saved global)
    const char* what;
};

// Built on the first call and not changed afterwards, so pointers to its entries stay valid. The
// order here is the order in which `save show` prints the keys and `save clear` deletes them. A
// key missing from this list can be neither shown, set nor cleared by the command.
const std::vector<GameSetting>& GameSettings() {
    static const std::vector<GameSetting> settings{
        {std::string(game::CurrencyController::kMoneyKey), false, "the cash balance"},
        {std::string(game::CurrencyController::kTotalRevenueKey), false, "the cash earned in all"},
        {std::string(kSavedGlobalPrefix) + game::LevelsManager::kCurrentLevelVariable, true,
         "the level counter"},
        {game::SalaryPayday::kPaidLevelKey, false, "the level of the last payday"},
        {game::SoundManager::kHapticsKey, false, "the haptics setting (1 on, 0 off)"},
        {std::string(kSavedGlobalPrefix) + game::ReorderableLeaderBoardItem::kRankVariable, true,
         "the player's rank on the leaderboard (1 is the top)"},
        // The levels of the shop's upgrades (content/assets/Upgrades.json).
        {"Upgrade/ThrowPower", false, "the level of the upgrade Throw Power"},
        {"Upgrade/GraceTime", false, "the level of the upgrade Grace Time"},
        {"Upgrade/SalaryRaise", false, "the level of the upgrade Salary Raise"},
        {"Upgrade/PaperBalls", false, "the level of the upgrade Paper Balls"},
        {"Upgrade/LongerFuse", false, "the level of the upgrade Longer Fuse"},
        {"Upgrade/SteadyStack", false, "the level of the upgrade Steady Stack"},
    };
    return settings;
}

std::string SettingsKeyNames() {
    std::string out;
    for (const GameSetting& g : GameSettings())
        out += (out.empty() ? "" : ", ") + g.key;
    return out;
}

// Exact, case-sensitive match. Null means the text is not a settings key, which `save set` takes
// as a cue to try it as a record member.
const GameSetting* FindGameSetting(const std::string& key) {
    for (const GameSetting& g : GameSettings()) {
        if (g.key == key)
            return &g;
    }
    return nullptr;
}

// Every key appears in the result even when settings is null or the key is not stored; its value
// is then null, which keeps "not stored" apart from a stored 0.
nlohmann::ordered_json SettingsJson(const store::SettingsStore* settings) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const GameSetting& g : GameSettings()) {
        if (!settings || !settings->HasKey(g.key)) {
            out[g.key] = nullptr;
        } else if (g.wholeNumberAsFloat) {
            const float f = settings->GetFloat(g.key);
            // A stored 7.0 prints as 7, while 2.5 prints as a float. The 2e9 limit keeps the cast
            // inside the 32-bit range, which ends at 2147483647; converting a larger float would
            // be undefined. NaN fails the first comparison and infinity the second.
            if (std::trunc(f) == f && std::fabs(f) < 2e9f) {
                out[g.key] = static_cast<std::int32_t>(f);
            } else {
                out[g.key] = f;
            }
        } else {
            out[g.key] = settings->GetInt(g.key);
        }
    }
    return out;
}

// Stores one settings key from text; an error message, empty on success.
std::string SetGameSetting(store::SettingsStore& settings, const GameSetting& g,
                           const std::string& value) {
    std::int32_t n = 0;
    if (!ParseInt(value, n))
        return "'" + value + "' is not a 32-bit integer (" + g.key + " is " + g.what + ")";
    // Zero is allowed: it is the off value of the haptics setting and a valid balance.
    if (n < 0)
        return g.key + " cannot be negative, got " + value;
    // The stored type has to agree with the one SettingsJson reads back, so both choose between
    // float and integer by the same flag.
    bool written = g.wholeNumberAsFloat ? settings.SetFloat(g.key, static_cast<float>(n))
                                        : settings.SetInt(g.key, n);
    // A level counter moved back below the last payday would leave that payday's week counted
    // as paid, and the menu would pay nothing until the counter passed it again: the payday
    // follows the counter down. Moving it forward keeps the payday, so at most one week is due.
    const std::string_view paidKey = game::SalaryPayday::kPaidLevelKey;
    // With the last payday at 12, setting the counter to 5 also sets the payday to 5, while
    // setting it to 20 leaves 12. A missing payday key reads as 0, which is never above n here, so
    // the key is not created. A failed first write skips this step.
    if (written &&
        g.key == std::string(kSavedGlobalPrefix) + game::LevelsManager::kCurrentLevelVariable &&
        settings.GetInt(paidKey, 0) > n)
        written = settings.SetInt(paidKey, n);
    return written ? "" : "the settings could not be written (see the error above)";
}

// The data folder `save` works on: the resolved one, refusing a path that is not a folder.
std::optional<store::DataDirectory> ResolveFolder(const CommonOptions& common,
                                                  const char* command) {
    auto resolved = store::DataDirectory::Resolve(common.dataDir);
    if (!resolved) {
        std::fprintf(stderr, "breakroom %s: %s\n", command, resolved.ErrorMessage().c_str());
        return std::nullopt;
    }
    std::optional<store::DataDirectory> dir = std::move(*resolved);
    std::error_code ec;
    // Only a path that exists and is not a folder is refused; a folder that does not exist yet
    // passes. The error_code overloads report file system trouble through ec instead of throwing.
    if (std::filesystem::exists(dir->Path(), ec) &&
        !std::filesystem::is_directory(dir->Path(), ec)) {
        std::fprintf(stderr, "breakroom %s: the data folder %s (from %s) is a file, not a folder\n",
                     command, dir->Path().c_str(),
                     std::string(store::ToString(dir->From())).c_str());
        return std::nullopt;
    }
    return dir;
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
        float f = 0;
        if (std::string error = ParseFloat(value, f); !error.empty())
            return error;
        d.cash = f;
        return "";
    }
    if (member == "unlockedSkinItems") {
        // Parsed into a separate list first, so a bad entry leaves the unlocked items as they
        // were. "1,2,3" gives three items and an empty value gives an empty list, which clears the
        // member. "1,,3" fails on its empty middle part, and "1, 2" fails on the space.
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
    // `save set` tries the settings keys before it comes here, so a misspelt key also ends up at
    // this message, which is why it lists both kinds of name.
    return "no member or settings key '" + member + "' (members: " + kMembers +
           "; settings keys: " + SettingsKeyNames() + ")";
}

int Show(const CommonOptions& common) {
    // Reads the files directly, so showing creates nothing in the folder.
    auto dir = ResolveFolder(common, "save show");
    if (!dir)
        return 1;
    auto path = dir->Path() / game::kPlayerDataFileName;
    PlayerData record;
    if (serial::FileExists(path)) {
        auto bytes = serial::ReadWholeFile(path);
        // A read error is carried through root into read, so the single test below covers an
        // unreadable file, malformed data and a record that does not fit PlayerData.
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
        // Notes go to stderr, so stdout holds nothing but the JSON and can be piped to another
        // program. A missing file is no failure: the default record is printed and the exit code
        // is 0.
        std::fprintf(stderr, "breakroom save show: no file at %s; this is a fresh record\n",
                     path.c_str());
    }
    // Stays null when there is no settings file, and SettingsJson then prints every key as null.
    std::unique_ptr<store::SettingsStore> settings;
    engine::Log log;
    if (serial::FileExists(dir->Path() / store::SettingsStore::kFileName))
        settings = std::make_unique<store::SettingsStore>(dir->Path(), log);
    nlohmann::ordered_json out;
    out["folder"] = dir->Path().string();
    out["record"] = ToJson(record);
    // null: not stored; the game uses its default.
    out["settings"] = SettingsJson(settings.get());
    std::puts(out.dump(2).c_str());
    return 0;
}

// Errors the command already dealt with, which do not make it fail: a damaged record that was
// moved aside and replaced.
struct Recovered {
    std::size_t errors = 0;
};

// Runs `body` in a world whose persistent-data folder is the chosen one. The command fails when
// the body says so, or when more errors were logged than the body recovered from.
template <typename Body>
int WithWorld(const CommonOptions& common, Body body) {
    engine::World world{engine::WorldDesc{.seed = common.seed}};
    auto dir = store::DataDirectory::Open(common.dataDir, world.log);
    if (!dir)
        return 1;
    // Has to come before body runs, since the bodies fetch the store through Settings::Of on the
    // current world.
    world.EmplaceService<store::Settings>(dir->Path());
    engine::LogCapture errors(world.log);
    Recovered recovered;
    int code = body(errors, recovered);
    // A code from the body wins. Otherwise one logged error with one recovered gives 0, while a
    // second error, say from the save, makes it 2 against 1 and the command returns 1.
    return code != 0 ? code : (errors.Count(engine::LogLevel::Error) > recovered.errors ? 1 : 0);
}

}  // namespace

// The entry point shared by `save set` and the browser page's breakroom_save_set. It applies the
// same checks and the same payday rule for both, and stores nothing when the key is unknown.
std::string SetStoredGameSetting(store::SettingsStore& settings, const std::string& key,
                                 const std::string& value) {
    const GameSetting* g = FindGameSetting(key);
    if (!g)
        return "no settings key '" + key + "' (settings keys: " + SettingsKeyNames() + ")";
    return SetGameSetting(settings, *g, value);
}

// Only registers the subcommands; the work happens in the callbacks while the command line is
// parsed. They hold references to common and result, so both must outlive the parse.
void AddSaveCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* save = app.add_subcommand("save", "Show or change the saved player record (for testers)");
    save->require_subcommand(1);
    save->add_subcommand("show", "Print the record as JSON")->callback([&] {
        result.code = Show(common);
    });

    auto* set = save->add_subcommand(
        "set", "Change one member of the record, or one settings key the game uses, and save");
    // Static because CLI11 writes to these variables, and the callback reads them, after this
    // function has returned. Locals would be gone by then.
    static std::string member, value;
    set->add_option("MEMBER", member,
                    std::string("A member of the record (") + kMembers +
                        "; unlockedSkinItems as 1,2,3) or a settings key (" + SettingsKeyNames() +
                        ")")
        ->required();
    set->add_option("VALUE", value, "The new value")->required();
    set->callback([&] {
        // Checked before a world is made, so an unusable folder is reported with the command's
        // name and nothing is opened in it.
        if (!ResolveFolder(common, "save set")) {
            result.code = 1;
            return;
        }
        result.code = WithWorld(common, [&](const engine::LogCapture& errors,
                                            Recovered& recovered) {
            // Settings keys are tried first and never touch the player record: this branch returns
            // before PlayerData::Instance() is called.
            if (FindGameSetting(member)) {
                auto& settings = store::Settings::Of(*engine::World::Current());
                if (std::string error = SetStoredGameSetting(settings, member, value);
                    !error.empty()) {
                    std::fprintf(stderr, "breakroom save set: %s\n", error.c_str());
                    return 2;
                }
                std::puts(SettingsJson(&settings).dump(2).c_str());
                return 0;
            }
            PlayerData& d = PlayerData::Instance();
            // A damaged record is moved aside when it is loaded (logged above); setting a member
            // of the fresh one and saving it is what the tester asked for.
            const bool replacedDamaged = errors.Contains(engine::LogLevel::Error, "moved it to");
            if (replacedDamaged)
                recovered.errors = errors.Count(engine::LogLevel::Error);
            // Returning before SaveDataNow keeps a rejected value out of the saved file.
            if (std::string error = SetMember(d, member, value); !error.empty()) {
                std::fprintf(stderr, "breakroom save set: %s\n", error.c_str());
                return 2;
            }
            if (!d.SaveDataNow())
                return 1;
            if (replacedDamaged)
                std::fprintf(stderr,
                             "breakroom save set: the damaged record was kept aside (see above); "
                             "saved a fresh record with %s set\n",
                             member.c_str());
            std::puts(ToJson(d).dump(2).c_str());
            return 0;
        });
    });

    save->add_subcommand("clear", "Delete the saved record and the settings keys the game uses")
        ->callback([&] {
            auto dir = ResolveFolder(common, "save clear");
            if (!dir) {
                result.code = 1;
                return;
            }
            // Both files are looked for before a world is opened on the folder, so with neither
            // present the command reports that and ends with code 0.
            const bool record = serial::FileExists(dir->Path() / game::kPlayerDataFileName);
            const bool settingsFile =
                serial::FileExists(dir->Path() / store::SettingsStore::kFileName);
            if (!record && !settingsFile) {
                std::printf("breakroom save clear: nothing stored in %s; nothing to clear\n",
                            dir->Path().c_str());
                result.code = 0;
                return;
            }
            result.code = WithWorld(common, [&](const engine::LogCapture&, Recovered&) {
                std::vector<std::string> cleared;
                if (record) {
                    PlayerData::Clear();
                    cleared.push_back(game::kPlayerDataFileName);
                }
                auto& settings = store::Settings::Of(*engine::World::Current());
                for (const GameSetting& g : GameSettings()) {
                    // HasKey comes first so that the printed list names only keys that were really
                    // stored. Keys outside GameSettings stay in the store.
                    if (settings.HasKey(g.key) && settings.DeleteKey(g.key))
                        cleared.push_back(g.key);
                }
                std::string list;
                for (const std::string& c : cleared)
                    list += (list.empty() ? "" : ", ") + c;
                // The temporary string made by "cleared " + list lives until the end of this whole
                // call, so its c_str() is valid while printf reads it.
                std::printf("breakroom save clear: %s in %s\n",
                            list.empty() ? "nothing to clear" : ("cleared " + list).c_str(),
                            dir->Path().c_str());
                // Not the final word: WithWorld still turns this into 1 if an error was logged
                // during clearing.
                return 0;
            });
        });
}

}  // namespace breakroom::app
