#pragma once
// Where a reader is inside a document, kept as a stack of member names and list indices and
// written as a JSON pointer ("/objects/3/components/1/fields/speed") only when an error needs
// it, so reading a good file builds no strings.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace breakroom::platform::content {

class JsonPath {
public:
    // Member names must outlive their place on the stack (they point into the document or
    // at literals).
    void Push(std::string_view member) { _segments.push_back({member, 0, false}); }
    void Push(std::size_t index) { _segments.push_back({{}, index, true}); }
    void Pop() { _segments.pop_back(); }
    std::size_t Depth() const { return _segments.size(); }

    // The JSON pointer of the current place; "" for the whole document. "~" and "/" in member
    // names are escaped as "~0" and "~1".
    std::string ToPointer() const;

private:
    struct Segment {
        std::string_view member;
        std::size_t index;
        bool isIndex;
    };
    std::vector<Segment> _segments;
};

// Pushes on construction and pops on destruction.
class PathScope {
public:
    PathScope(JsonPath& path, std::string_view member) : _path(path) { _path.Push(member); }
    PathScope(JsonPath& path, std::size_t index) : _path(path) { _path.Push(index); }
    ~PathScope() { _path.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    JsonPath& _path;
};

}  // namespace breakroom::platform::content
