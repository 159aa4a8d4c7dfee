#pragma once
// The game's localization table in the content folder: localization/Localization.json, in the
// table's JSON form (one object per tag, "Tags" first, then one "Name (LCID)" member per
// language). The game installs it as the data asset "Localization Data"; the `breakroom l10n`
// tools read, import into, export and check it.

#include <filesystem>
#include <string>
#include <vector>

#include "game/localization/LocalizationData.h"
#include "platform/engine/Result.h"
#include "platform/engine/World.h"

namespace breakroom::game {

inline constexpr const char* kLocalizationTableFile = "localization/Localization.json";

// Reads a table file (JSON form; its languages are those its members name). An error names
// the file, then the line and column or the JSON place.
platform::engine::Result<void> ReadLocalizationTable(const std::filesystem::path& file,
                                                     LocalizationData& table);
// Writes the table in JSON form; the previous file stays whole when the write fails.
platform::engine::Result<void> WriteLocalizationTable(const std::filesystem::path& file,
                                                      const LocalizationData& table);

// Imports a translator's file into the table: ".json" in the table's JSON form, ".csv" as
// spreadsheet rows (RFC 4180, UTF-8). A failed import leaves the table as it was.
platform::engine::Result<void> ImportLocalizationFile(const std::filesystem::path& file,
                                                      LocalizationData& table);
// Exports the table to ".json" or ".csv".
platform::engine::Result<void> ExportLocalizationFile(const std::filesystem::path& file,
                                                      const LocalizationData& table);

// What `breakroom l10n check` finds: tags that lack a text (or have an empty one) in some
// language of the table, texts whose format items are malformed, and texts whose format items
// differ from the first language's. One line each, in table order.
std::vector<std::string> CheckLocalizationTable(const LocalizationData& table);

// Reads the content folder's table and adds it to the world's resources as "Localization
// Data". A missing or bad file is logged and the game goes on without a table (texts show
// their tags). Returns the table, or nullptr.
LocalizationData* InstallLocalizationTable(platform::engine::World& world,
                                           const std::filesystem::path& contentFolder);

}  // namespace breakroom::game
