#pragma once
// Spreadsheet rows as comma-separated values (RFC 4180, UTF-8): the file form translators
// exchange the localization table in. Records end with CRLF (a lone LF is read too); a cell
// holding a comma, a quote or a line break is quoted, with its quotes doubled.

#include <string>
#include <string_view>

#include "game/localization/LocalizationData.h"

namespace breakroom::game {

// Parses the text into rows. A leading UTF-8 byte-order mark is skipped, and a last line
// break does not start another row. Malformed text (a quote inside an unquoted cell, text
// after a closing quote, a quoted cell left open, bytes that are not UTF-8) is an error that
// names the line and the cell.
platform::engine::Result<LocalizationRows> ParseCsv(std::string_view text);

// The length of the UTF-8 sequence that starts at `at` (1 to 4), or 0 when the bytes there
// are not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t at);
bool IsUtf8(std::string_view s);

// The rows as CSV text, every record ended with CRLF.
std::string WriteCsv(const LocalizationRows& rows);

}  // namespace breakroom::game
