#include "platform/content/JsonFile.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "platform/engine/Files.h"

namespace breakroom::platform::content {

namespace {

// The line and column (both from 1) of the character at `offset` (from 0) of the text.
void PositionOf(std::string_view text, std::size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < std::min(offset, text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, const std::string& file,
                              ContentReport& report) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line L,
        // column C: <what>"; keep the position apart and the reason as it is.
        std::string what = e.what();
        int line = 0, column = 0;
        if (auto at = what.find("at line "); at != std::string::npos)
            std::sscanf(what.c_str() + at, "at line %d, column %d", &line, &column);
        if (auto colon = what.find(": ", what.find("parse error")); colon != std::string::npos)
            what = what.substr(colon + 2);
        // Without a position in the text, count it from the byte offset (which counts from 1).
        if (line == 0)
            PositionOf(text, std::max<std::size_t>(e.byte, 1) - 1, line, column);
        report.Add(
            {.file = file, .line = line, .column = column, .message = "not valid JSON: " + what});
        return std::nullopt;
    } catch (const Json::exception& e) {
        // Other failures of the reader (a number too large for a double, "1e400") carry no
        // position; the message quotes the text it stopped at, which places it in the file.
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos)
            what = what.substr(close + 2);
        int line = 0, column = 0;
        if (auto open = what.find('\''); open != std::string::npos) {
            auto end = what.find('\'', open + 1);
            if (end != std::string::npos && end > open + 1) {
                const std::string token = what.substr(open + 1, end - open - 1);
                if (auto at = text.find(token); at != std::string_view::npos)
                    PositionOf(text, at, line, column);
            }
        }
        report.Add(
            {.file = file, .line = line, .column = column, .message = "not valid JSON: " + what});
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& file,
                                 ContentReport& report) {
    // The size is checked as the file is read, so a huge file is refused without being loaded.
    auto text = engine::ReadTextFile(path, kMaxContentFileBytes);
    if (!text) {
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) > kMaxContentFileBytes && !ec) {
            report.Add({.file = file,
                        .message = fmt::format("the file is larger than {} MiB, the most a "
                                               "content file may hold",
                                               kMaxContentFileBytes >> 20)});
        } else {
            report.Add(
                {.file = file, .message = "the file cannot be read (" + text.ErrorMessage() + ")"});
        }
        return std::nullopt;
    }
    return ParseJson(*text, file, report);
}

}  // namespace breakroom::platform::content
