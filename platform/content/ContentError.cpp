/*
 * Turns content errors into one-line texts and holds them in the order they were added. Searching
 * and logging both go through ToString, so a text that Contains matches is the text the log
 * prints.
 */
#include "platform/content/ContentError.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace breakroom::platform::content {

std::string ContentError::ToString() const {
    if (line > 0)
        return fmt::format("{}:{}:{}: {}", file, line, column, message);
    if (!pointer.empty())
        return fmt::format("{}: {}: {}", file, pointer, message);
    return fmt::format("{}: {}", file, message);
}

void ContentReport::Append(const ContentReport& other) {
    _errors.insert(_errors.end(), other._errors.begin(), other._errors.end());
}

bool ContentReport::Contains(std::string_view text) const {
    for (const auto& e : _errors) {
        if (e.ToString().find(text) != std::string::npos)
            return true;
    }
    return false;
}

void ContentReport::GroupByFile(std::size_t from) {
    // `from` may equal the count when a load added nothing; going on with a larger one would form
    // an iterator past the end.
    if (from >= _errors.size())
        return;
    std::stable_sort(_errors.begin() + static_cast<std::ptrdiff_t>(from), _errors.end(),
                     [](const ContentError& a, const ContentError& b) { return a.file < b.file; });
}

void ContentReport::LogTo(engine::Log& log) const {
    for (const auto& e : _errors)
        log.Error(e.ToString());
}

}  // namespace breakroom::platform::content
