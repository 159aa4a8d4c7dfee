#pragma once
// Writes every installed document of a library back from the live objects and compares the
// result with the file: the check that tools can save what they load without changing it.

#include <string>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Json.h"

namespace breakroom::platform::content {

// The first place where two documents differ (member order aside): its JSON pointer and what
// each side holds there. Empty pointer and texts when they are the same document.
struct JsonDifference {
    bool differs = false;
    std::string pointer;
    std::string left, right;
};
JsonDifference FirstDifference(const Json& left, const Json& right);

// Loads each scene (replacing the loaded ones), instantiates each template and reads each data
// asset of an installed library, writes them back and adds an error for every file that does
// not come back the same. Returns true when all do.
bool CheckRoundTrip(engine::World& world, const ContentLibrary& library, ContentReport& report);

}  // namespace breakroom::platform::content
