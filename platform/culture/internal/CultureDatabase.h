#pragma once
// What CultureInfo asks of its database: ICU's on the machine (CultureIcu.cpp), a built-in
// table in the browser build (CultureTable.cpp), where ICU's data would outweigh the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/culture/CultureInfo.h"

namespace breakroom::platform::culture {

// The culture of an identifier above 0 (not the invariant one), or none.
std::optional<CultureInfo> LookUpLcid(std::int32_t lcid);
// The identifier of a locale name with '_' between its parts ("es_ES", "en"); 0 when unknown.
std::uint32_t LcidOfLocale(const std::string& name);
// The identifiers of every culture the database knows, neutral ones included; repeats and
// unknown ones (0) are allowed.
std::vector<std::uint32_t> KnownLcids();

}  // namespace breakroom::platform::culture
