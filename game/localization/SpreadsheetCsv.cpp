/*
 * Reads and writes a table of text cells as CSV. ParseCsv walks the text once with a single index,
 * opening a row, then a cell, and copying one whole UTF-8 sequence at a time, so bad bytes are
 * caught where they stand. The first problem ends the parse with an error and no rows. WriteCsv
 * goes the other way and quotes only the cells that need it.
 */
#include "game/localization/SpreadsheetCsv.h"

#include <fmt/format.h>

namespace breakroom::game {
// The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so two bytes are
// expected. The caller must pass `at` below s.size(), as the first byte is read unchecked.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t at) {
    const auto b = static_cast<unsigned char>(s[at]);
    const std::size_t n = b < 0x80           ? 1
                          : (b >> 5) == 0x6  ? 2
                          : (b >> 4) == 0xE  ? 3
                          : (b >> 3) == 0x1E ? 4
                                             : 0;
    if (n == 0 || at + n > s.size())
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80)
            return 0;
    }
    return n;
}

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8SequenceLength(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

platform::engine::Result<LocalizationRows> ParseCsv(std::string_view text) {
    LocalizationRows rows;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    int line = 1;
    // The cell number is the size of the last row, which counts from 1 because a cell is added
    // before it is read.
    auto fail = [&](std::string_view what) {
        return platform::engine::Error{.message = fmt::format("line {}, cell {}: {}", line,
                                                              rows.empty() ? 1 : rows.back().size(),
                                                              what)};
    };
    std::size_t i = 0;
    while (i < text.size()) {
        rows.emplace_back();
        LocalizationRow& row = rows.back();
        // One record: cells until a line break or the end.
        while (true) {
            row.emplace_back();
            std::string& cell = row.back();
            if (i < text.size() && text[i] == '"') {
                ++i;
                const int opened = line;
                while (true) {
                    if (i >= text.size()) {
                        // Line breaks inside the cell have moved `line` on, so the error goes back
                        // to where the quote opened.
                        line = opened;
                        return fail("a quoted cell is not closed");
                    }
                    if (text[i] == '"') {
                        // A doubled quote stands for one: "a""b" in the text becomes a"b in the
                        // cell.
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            cell += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n')
                        ++line;
                    const std::size_t n = Utf8SequenceLength(text, i);
                    if (n == 0)
                        return fail("the text is not UTF-8");
                    cell.append(text.substr(i, n));
                    i += n;
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                    !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                    return fail("text after the closing quote of a cell");
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                       !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                    if (text[i] == '"')
                        return fail("a quote inside a cell that is not quoted");
                    const std::size_t n = Utf8SequenceLength(text, i);
                    if (n == 0)
                        return fail("the text is not UTF-8");
                    cell.append(text.substr(i, n));
                    i += n;
                }
            }
            // A comma opens another cell even at the end of the text, so `a,` gives two cells, the
            // second empty.
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        if (i < text.size()) {
            // The loop above stops at a line feed, a CRLF pair or the end, so a carriage return
            // here has its line feed after it.
            i += text[i] == '\r' ? 2 : 1;
            ++line;
        }
    }
    return rows;
}

std::string WriteCsv(const LocalizationRows& rows) {
    std::string out;
    for (const LocalizationRow& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += ',';
            const std::string& cell = row[c];
            if (cell.find_first_of(",\"\r\n") == std::string::npos) {
                out += cell;
                continue;
            }
            out += '"';
            // Going byte by byte works, since in UTF-8 the quote's byte does not occur inside a
            // longer sequence.
            for (char ch : cell) {
                if (ch == '"')
                    out += '"';
                out += ch;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace breakroom::game
