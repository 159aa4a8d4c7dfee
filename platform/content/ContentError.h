#pragma once
// The errors found in content files. Each names the file (relative to the content folder),
// the place (a JSON pointer, or the line and column of a syntax error) and what was expected
// and found. A report gathers every error of a load, so that a check prints them all.

#include <cstddef>
#include <string>
#include <vector>

namespace breakroom::platform::engine {
class Log;
}

namespace breakroom::platform::content {

struct ContentError {
    std::string file;
    std::string pointer;  // JSON pointer; empty for the whole document or a syntax error
    int line = 0;         // of a syntax error, else 0
    int column = 0;
    std::string message;

    // "scenes/Menu.json: /objects/0/name: expected a string, found 12",
    // "scenes/Menu.json:3:14: ...", or "scenes/Menu.json: ..." for the whole file.
    std::string ToString() const;
};

class ContentReport {
public:
    void Add(ContentError error) { _errors.push_back(std::move(error)); }
    void Append(const ContentReport& other);
    const std::vector<ContentError>& Errors() const { return _errors; }
    std::size_t ErrorCount() const { return _errors.size(); }
    bool Empty() const { return _errors.empty(); }
    void Clear() { _errors.clear(); }
    // True when some error's text contains `text` (for tests and tools).
    bool Contains(std::string_view text) const;
    // Orders the errors from index `from` on by file, keeping each file's own order.
    void GroupByFile(std::size_t from = 0);
    // Writes every error to the log as an error.
    void LogTo(engine::Log& log) const;

private:
    std::vector<ContentError> _errors;
};

}  // namespace breakroom::platform::content
