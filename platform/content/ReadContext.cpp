/*
 * Collects the problems met while reading a document and gives each its file and current JSON
 * pointer. Expected, CheckDepth and FindObject report through Error, so ErrorCount includes their
 * failures. Warnings go straight to the world's log and leave the count alone.
 */
#include "platform/content/ReadContext.h"

#include <fmt/format.h>

namespace breakroom::platform::content {

ReadContext::ReadContext(ReadMode mode, engine::World& world, std::string file,
                         ContentReport* report)
    : _mode(mode),
      _world(world),
      _registry(TypeRegistry::Of(world)),
      _file(std::move(file)),
      _report(report) {}

void ReadContext::Error(std::string message) {
    // Counted before the limit is tested, so the 101st error still raises ErrorCount although the
    // report does not receive it. Without a report the limit does not apply.
    ++_errors;
    ContentError e{.file = _file, .pointer = _path.ToPointer(), .message = std::move(message)};
    if (_report) {
        if (_errors <= kMaxErrors)
            _report->Add(std::move(e));
    } else {
        _world.log.Error(e.ToString());
    }
}

void ReadContext::Expected(std::string_view what, const Json& found) {
    Error(fmt::format("expected {}, found {}", what, DescribeJson(found)));
}

void ReadContext::Warning(std::string message) {
    ContentError e{.file = _file, .pointer = _path.ToPointer(), .message = std::move(message)};
    _world.log.Warning(e.ToString());
}

bool ReadContext::CheckDepth() {
    // A place exactly 512 segments deep passes; 513 is refused.
    if (_path.Depth() <= kMaxDepth)
        return true;
    Error(fmt::format("values nest deeper than {} levels", kMaxDepth));
    return false;
}

bool ReadContext::FindObject(std::string_view path, ObjectTarget& out) {
    if (!scope) {
        Error(
            fmt::format("\"{}\" names a scene object, but only scenes and templates can refer "
                        "to scene objects",
                        path));
        return false;
    }
    std::string why;
    if (!scope->Find(path, out, why)) {
        Error(std::move(why));
        return false;
    }
    return true;
}

WriteContext::WriteContext(engine::World& world)
    : _world(world), _registry(TypeRegistry::Of(world)) {}

void WriteContext::Warning(std::string message) {
    // A WriteContext keeps no path, so the message has to say by itself which value it concerns.
    _world.log.Warning(std::move(message));
}

}  // namespace breakroom::platform::content
