#pragma once
// The culture database: cultures named by their Windows language identifier (LCID), with
// their English name and two-letter ISO language name, the list of known cultures, and the
// user-interface culture of the environment.
//
// A neutral culture (a language without a region: 9 English, 10 Spanish, 7 German, 19 Dutch)
// is a culture like any other. An identifier the database does not know gives no culture;
// nothing here throws.
//
//   if (auto c = culture::CultureInfo::FromLcid(1033))
//       c->twoLetterIsoLanguageName;  // "en"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace breakroom::platform::culture {

struct CultureInfo {
    std::int32_t lcid = 0;
    std::string name;                      // "en-US", "es", "" for the invariant culture
    std::string englishName;               // "English (United States)", "Spanish"
    std::string twoLetterIsoLanguageName;  // "en", "es"; "iv" for the invariant culture

    // The identifier of the invariant culture, the culture of the "C" and "POSIX" locales.
    static constexpr std::int32_t kInvariantLcid = 127;

    // The culture of an identifier, or none when the database does not know it.
    static std::optional<CultureInfo> FromLcid(std::int32_t lcid);
    // The culture of a locale name ("es_ES", "es-ES", "en_GB.UTF-8", "de_DE@euro", "C"), or
    // none when it names no culture with an identifier.
    static std::optional<CultureInfo> FromLocaleName(std::string_view localeName);
    // Every culture the database knows, neutral ones included, each once, by identifier.
    static const std::vector<CultureInfo>& GetCultures();
    // The user-interface culture of the environment: the first of LC_ALL, LC_MESSAGES and
    // LANG that is set and not empty, as a locale name. None set, or a name that maps to no
    // culture, gives the invariant culture.
    static CultureInfo CurrentUICulture();
    // The same from given values (empty: not set), so that tests need not change the
    // environment.
    static CultureInfo UICultureFrom(std::string_view lcAll, std::string_view lcMessages,
                                     std::string_view lang);
    static CultureInfo Invariant();
};

}  // namespace breakroom::platform::culture
