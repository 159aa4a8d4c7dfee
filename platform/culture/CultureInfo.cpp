/*
 * Turns language identifiers, locale names and environment values into cultures, on top of the
 * lookups of the culture database. A locale name is first mapped to an identifier and then goes
 * through FromLcid, as do the identifiers in the list of cultures, so the same identifier gives
 * the same culture by either way. The invariant culture is built here and does not depend on the
 * database.
 */
#include "platform/culture/CultureInfo.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/culture/internal/CultureDatabase.h"

namespace breakroom::platform::culture {

CultureInfo CultureInfo::Invariant() {
    return CultureInfo{.lcid = kInvariantLcid,
                       .name = "",
                       .englishName = "Invariant Language (Invariant Country)",
                       .twoLetterIsoLanguageName = "iv"};
}

std::optional<CultureInfo> CultureInfo::FromLcid(std::int32_t lcid) {
    if (lcid == kInvariantLcid)
        return Invariant();
    if (lcid <= 0)
        return std::nullopt;
    return LookUpLcid(lcid);
}

std::optional<CultureInfo> CultureInfo::FromLocaleName(std::string_view localeName) {
    // "en_GB.UTF-8@euro": the code set goes; the modifier stays for the database to read.
    std::string name(localeName);
    // In "en_GB.UTF-8@euro" the dot is at 5 and the '@' at 11, so six characters go and
    // "en_GB@euro" is left. Without a modifier the rest of the name goes.
    if (auto dot = name.find('.'); dot != std::string::npos) {
        auto at = name.find('@', dot);
        name.erase(dot, at == std::string::npos ? std::string::npos : at - dot);
    }
    // Tested after the code set is gone, so that "C.UTF-8" counts as "C".
    if (name == "C" || name == "POSIX")
        return Invariant();
    if (name.empty())
        return std::nullopt;
    std::replace(name.begin(), name.end(), '-', '_');
    const std::uint32_t lcid = LcidOfLocale(name);
    // Zero stands for no identifier, and a value above 0x7fffffff would not fit the signed `lcid`.
    if (lcid == 0 || lcid > 0x7fffffff)
        return std::nullopt;
    return FromLcid(static_cast<std::int32_t>(lcid));
}

// Built on the first call and kept for the process, so callers may hold on to the reference.
const std::vector<CultureInfo>& CultureInfo::GetCultures() {
    static const std::vector<CultureInfo> cultures = [] {
        std::vector<CultureInfo> all;
        std::set<std::int32_t> seen;
        for (std::uint32_t lcid : KnownLcids()) {
            if (lcid == 0 || lcid > 0x7fffffff || seen.contains(static_cast<std::int32_t>(lcid)))
                continue;
            // Through the identifier, so that each culture reads as FromLcid gives it.
            if (auto c = FromLcid(static_cast<std::int32_t>(lcid))) {
                seen.insert(c->lcid);
                all.push_back(std::move(*c));
            }
        }
        if (!seen.contains(kInvariantLcid))
            all.push_back(Invariant());
        // Names compare as plain strings, so "en" comes before "en-US" and the empty name of the
        // invariant culture goes to the front.
        std::sort(all.begin(), all.end(),
                  [](const CultureInfo& a, const CultureInfo& b) { return a.name < b.name; });
        return all;
    }();
    return cultures;
}

CultureInfo CultureInfo::UICultureFrom(std::string_view lcAll, std::string_view lcMessages,
                                       std::string_view lang) {
    for (std::string_view value : {lcAll, lcMessages, lang}) {
        if (value.empty())
            continue;
        // The first variable that is set decides, as for the C library.
        if (auto c = FromLocaleName(value))
            return *c;
        // A value that is set but names no culture ends the search: the invariant culture results
        // even when a later variable holds "de_DE".
        return Invariant();
    }
    return Invariant();
}

CultureInfo CultureInfo::CurrentUICulture() {
    auto env = [](const char* name) -> std::string_view {
        const char* v = std::getenv(name);
        // An unset variable becomes an empty view, which UICultureFrom passes over; a string_view
        // must not be built from null.
        return v ? std::string_view(v) : std::string_view();
    };
    return UICultureFrom(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

}  // namespace breakroom::platform::culture
