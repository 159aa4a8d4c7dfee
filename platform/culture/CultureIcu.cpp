// The culture database on ICU.
#include "platform/culture/internal/CultureDatabase.h"

#include <algorithm>
#include <cstdlib>

#include <unicode/uloc.h>
#include <unicode/ustring.h>

namespace breakroom::platform::culture {
namespace {

// Converts in two calls: the first has no buffer and only learns the UTF-8 length, the second
// fills a string of exactly that size. Text that cannot be converted gives an empty string.
std::string ToUtf8(const UChar* text, int32_t length) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF8(nullptr, 0, &needed, text, length, &status);
    std::string out(static_cast<std::size_t>(needed), '\0');
    // The sizing call leaves a buffer overflow error in `status`, and ICU functions do nothing
    // when handed a failed status, so it has to be cleared. The exact fit of the second call
    // leaves no room for a terminator, which is a warning and not a failure.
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
    // A name too long for the buffer counts as a failure too, so it gives an empty string rather
    // than a cut one.
    if (U_FAILURE(status) || length <= 0)
        return {};
    return ToUtf8(buffer, std::min<int32_t>(length, 256));
}

// The culture of an ICU locale whose identifier is `lcid`; empty when the locale's own
// identifier is not `lcid`, since ICU answers an identifier it does not know with the
// nearest locale of the same language.
std::optional<CultureInfo> FromIcuLocale(const char* locale, std::int32_t lcid) {
    // The sign is tested first, since a negative identifier would turn into a large positive one
    // in the cast.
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
    // A culture needs its English name and its language; a missing tag is tolerated and leaves
    // `name` empty.
    if (c.englishName.empty() || c.twoLetterIsoLanguageName.empty())
        return std::nullopt;
    return c;
}

}  // namespace

std::optional<CultureInfo> LookUpLcid(std::int32_t lcid) {
    char locale[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n =
        uloc_getLocaleForLCID(static_cast<std::uint32_t>(lcid), locale, sizeof locale, &status);
    // When `n` equals the buffer size ICU has only warned that the terminator did not fit, yet
    // FromIcuLocale passes `locale` on as a terminated string, so that case is refused as well.
    if (U_FAILURE(status) || n <= 0 || n >= static_cast<int32_t>(sizeof locale))
        return std::nullopt;
    return FromIcuLocale(locale, lcid);
}

std::uint32_t LcidOfLocale(const std::string& name) {
    return uloc_getLCID(name.c_str());
}

// The list may hold zeros and repeats: "en_US" and "en_GB" each add the 9 of "en" beside their own
// identifier. GetCultures drops both.
std::vector<std::uint32_t> KnownLcids() {
    std::vector<std::uint32_t> lcids;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* locale = uloc_getAvailable(i);
        // The neutral culture of each language as well as the regional ones.
        char language[ULOC_LANG_CAPACITY];
        UErrorCode status = U_ZERO_ERROR;
        int32_t n = uloc_getLanguage(locale, language, sizeof language, &status);
        if (U_SUCCESS(status) && n > 0 && n < static_cast<int32_t>(sizeof language))
            lcids.push_back(uloc_getLCID(language));
        lcids.push_back(uloc_getLCID(locale));
    }
    return lcids;
}

}  // namespace breakroom::platform::culture
