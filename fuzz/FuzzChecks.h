#pragma once
// What each fuzz target checks of one input. Every reader of outside data has one: any input is
// read or refused with an error, never a crash, a hang or an unbounded allocation, and what is
// accepted keeps the reader's promises. A check calls std::abort() when a promise breaks. The
// libFuzzer programs (`make fuzz`) call them, and the tests replay the kept corpus through them.

#include <cstdint>
#include <span>
#include <string_view>

namespace breakroom::fuzz {

// The saved player record: read, written back and read again to the same bytes.
void CheckPlayerRecord(std::span<const std::uint8_t> bytes);
// A settings database file: opened (or moved aside and replaced by a fresh store), and a value
// written to the store reads back.
void CheckSettingsFile(std::span<const std::uint8_t> bytes);
// A content file, as a scene, a template and a data asset: accepted or refused with errors;
// an accepted scene builds.
void CheckContentFile(std::span<const std::uint8_t> bytes);

// The localization imports, a translator's file: JSON (the table's form) and CSV (spreadsheet
// rows). A refused import leaves the table as it was; an accepted one exports and imports
// again to the same table.
void CheckLocalizationJson(std::span<const std::uint8_t> bytes);
void CheckLocalizationCsv(std::span<const std::uint8_t> bytes);

// The targets by name, as `make fuzz` and the corpus folders name them.
struct FuzzTarget {
    std::string_view name;
    void (*check)(std::span<const std::uint8_t>);
};
inline constexpr FuzzTarget kFuzzTargets[] = {
    {"player_record", CheckPlayerRecord},       {"settings_file", CheckSettingsFile},
    {"content_file", CheckContentFile},         {"localization_json", CheckLocalizationJson},
    {"localization_csv", CheckLocalizationCsv},
};

}  // namespace breakroom::fuzz
