#include "platform/culture/CultureInfo.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <unicode/uloc.h>
#include <unicode/ustring.h>

namespace breakroom::platform::culture {
namespace {

std::string ToUtf8(const UChar* text, int32_t length) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF8(nullptr, 0, &needed, text, length, &status);
    std::string out(static_cast<std::size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), needed, nullptr, text, length, &status);
    if (U_FAILURE(status))
        return {};
    return out;
}

std::string EnglishDisplayName(const char* locale) {
    UChar buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = uloc_getDisplayName(locale, "en", buffer, 256, &status);
    if (U_FAILURE(status) || length <= 0)
        return {};
    return ToUtf8(buffer, std::min<int32_t>(length, 256));
}

// The culture of an ICU locale whose identifier is `lcid`; empty when the locale's own
// identifier is not `lcid`, since ICU answers an identifier it does not know with the
// nearest locale of the same language.
std::optional<CultureInfo> FromIcuLocale(const char* locale, std::int32_t lcid) {
    if (lcid <= 0 || uloc_getLCID(locale) != static_cast<std::uint32_t>(lcid))
        return std::nullopt;
    CultureInfo c;
    c.lcid = lcid;
    char tag[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = uloc_toLanguageTag(locale, tag, sizeof tag, false, &status);
    if (U_SUCCESS(status) && n > 0)
        c.name.assign(tag, static_cast<std::size_t>(std::min<int32_t>(n, sizeof tag)));
    char language[ULOC_LANG_CAPACITY];
    status = U_ZERO_ERROR;
    n = uloc_getLanguage(locale, language, sizeof language, &status);
    if (U_SUCCESS(status) && n > 0)
        c.twoLetterIsoLanguageName.assign(
            language, static_cast<std::size_t>(std::min<int32_t>(n, sizeof language)));
    c.englishName = EnglishDisplayName(locale);
    if (c.englishName.empty() || c.twoLetterIsoLanguageName.empty())
        return std::nullopt;
    return c;
}

}  // namespace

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
    char locale[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n =
        uloc_getLocaleForLCID(static_cast<std::uint32_t>(lcid), locale, sizeof locale, &status);
    if (U_FAILURE(status) || n <= 0 || n >= static_cast<int32_t>(sizeof locale))
        return std::nullopt;
    return FromIcuLocale(locale, lcid);
}

std::optional<CultureInfo> CultureInfo::FromLocaleName(std::string_view localeName) {
    // "en_GB.UTF-8@euro": the code set goes; the modifier stays for ICU to read.
    std::string name(localeName);
    if (auto dot = name.find('.'); dot != std::string::npos) {
        auto at = name.find('@', dot);
        name.erase(dot, at == std::string::npos ? std::string::npos : at - dot);
    }
    if (name == "C" || name == "POSIX")
        return Invariant();
    if (name.empty())
        return std::nullopt;
    std::replace(name.begin(), name.end(), '-', '_');
    const std::uint32_t lcid = uloc_getLCID(name.c_str());
    if (lcid == 0 || lcid > 0x7fffffff)
        return std::nullopt;
    return FromLcid(static_cast<std::int32_t>(lcid));
}

const std::vector<CultureInfo>& CultureInfo::GetCultures() {
    static const std::vector<CultureInfo> cultures = [] {
        std::vector<CultureInfo> all;
        std::set<std::int32_t> seen;
        auto add = [&](const char* locale) {
            const std::uint32_t lcid = uloc_getLCID(locale);
            if (lcid == 0 || lcid > 0x7fffffff || seen.contains(static_cast<std::int32_t>(lcid)))
                return;
            // Through the identifier, so that each culture reads as FromLcid gives it.
            if (auto c = FromLcid(static_cast<std::int32_t>(lcid))) {
                seen.insert(c->lcid);
                all.push_back(std::move(*c));
            }
        };
        const int32_t count = uloc_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            const char* locale = uloc_getAvailable(i);
            // The neutral culture of each language as well as the regional ones.
            char language[ULOC_LANG_CAPACITY];
            UErrorCode status = U_ZERO_ERROR;
            int32_t n = uloc_getLanguage(locale, language, sizeof language, &status);
            if (U_SUCCESS(status) && n > 0 && n < static_cast<int32_t>(sizeof language))
                add(language);
            add(locale);
        }
        if (!seen.contains(kInvariantLcid))
            all.push_back(Invariant());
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
        return Invariant();
    }
    return Invariant();
}

CultureInfo CultureInfo::CurrentUICulture() {
    auto env = [](const char* name) -> std::string_view {
        const char* v = std::getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    return UICultureFrom(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

}  // namespace breakroom::platform::culture
