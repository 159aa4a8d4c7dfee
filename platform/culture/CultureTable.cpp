// The culture database as a built-in table of common cultures, for the browser build: ICU's
// data would be larger than the whole game there. Names read as ICU gives them.
#include <algorithm>
#include <array>
#include <cctype>

#include "platform/culture/internal/CultureDatabase.h"

namespace breakroom::platform::culture {
namespace {

// One culture of the table. LookUpLcid takes the part of `name` before the first '-' as the
// two-letter language name, so a tag has to begin with that code.
struct Row {
    std::int32_t lcid;
    const char* name;  // a language tag, '-' between its parts
    const char* englishName;
};

// Scans run from the top and stop at the first match, so a repeated identifier or name would hide
// the later row. A language needs its neutral row ("de") as well as the regional ones, because
// LcidOfLocale falls back to it for regions not listed.
constexpr std::array kRows{
    Row{7, "de", "German"},
    Row{1031, "de-DE", "German (Germany)"},
    Row{2055, "de-CH", "German (Switzerland)"},
    Row{3079, "de-AT", "German (Austria)"},
    Row{9, "en", "English"},
    Row{1033, "en-US", "English (United States)"},
    Row{2057, "en-GB", "English (United Kingdom)"},
    Row{3081, "en-AU", "English (Australia)"},
    Row{4105, "en-CA", "English (Canada)"},
    Row{6153, "en-IE", "English (Ireland)"},
    Row{16393, "en-IN", "English (India)"},
    Row{10, "es", "Spanish"},
    Row{3082, "es-ES", "Spanish (Spain)"},
    Row{2058, "es-MX", "Spanish (Mexico)"},
    Row{11274, "es-AR", "Spanish (Argentina)"},
    Row{9226, "es-CO", "Spanish (Colombia)"},
    Row{13322, "es-CL", "Spanish (Chile)"},
    Row{21514, "es-US", "Spanish (United States)"},
    Row{12, "fr", "French"},
    Row{1036, "fr-FR", "French (France)"},
    Row{3084, "fr-CA", "French (Canada)"},
    Row{16, "it", "Italian"},
    Row{1040, "it-IT", "Italian (Italy)"},
    Row{17, "ja", "Japanese"},
    Row{1041, "ja-JP", "Japanese (Japan)"},
    Row{18, "ko", "Korean"},
    Row{1042, "ko-KR", "Korean (South Korea)"},
    Row{19, "nl", "Dutch"},
    Row{1043, "nl-NL", "Dutch (Netherlands)"},
    Row{21, "pl", "Polish"},
    Row{1045, "pl-PL", "Polish (Poland)"},
    Row{22, "pt", "Portuguese"},
    Row{1046, "pt-BR", "Portuguese (Brazil)"},
    Row{2070, "pt-PT", "Portuguese (Portugal)"},
    Row{25, "ru", "Russian"},
    Row{1049, "ru-RU", "Russian (Russia)"},
    Row{31, "tr", "Turkish"},
    Row{1055, "tr-TR", "Turkish (Turkey)"},
    Row{4, "zh", "Chinese"},
    Row{2052, "zh-CN", "Chinese (China)"},
    Row{1028, "zh-TW", "Chinese (Taiwan)"},
};

// Compares without regard to case and takes '-' in `tag` as '_', so "de-DE" equals "de_de". The
// other name is not converted: it must already use underscores, which FromLocaleName sees to.
bool SameName(std::string_view tag, std::string_view underscored) {
    if (tag.size() != underscored.size())
        return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const char a = tag[i] == '-' ? '_' : tag[i];
        // The casts matter for bytes above 127, since tolower is undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(a)) !=
            std::tolower(static_cast<unsigned char>(underscored[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<CultureInfo> LookUpLcid(std::int32_t lcid) {
    for (const Row& row : kRows) {
        if (row.lcid != lcid)
            continue;
        std::string name = row.name;
        // A neutral name has no '-', so find gives npos and substr takes it whole: "de" stays
        // "de", and "de-CH" gives "de" too.
        return CultureInfo{.lcid = row.lcid,
                           .name = name,
                           .englishName = row.englishName,
                           .twoLetterIsoLanguageName = name.substr(0, name.find('-'))};
    }
    return std::nullopt;
}

std::uint32_t LcidOfLocale(const std::string& name) {
    // "de_DE@euro": the modifier names no other culture here.
    std::string_view plain(name);
    plain = plain.substr(0, plain.find('@'));
    // The full name is tried before the language alone, so "pt_PT" gives 2070 and not the 22 of
    // "pt".
    for (const Row& row : kRows) {
        if (SameName(row.name, plain))
            return static_cast<std::uint32_t>(row.lcid);
    }
    // A region the table does not have still has its language ("es_419": Spanish).
    const std::string_view language = plain.substr(0, plain.find('_'));
    // For "de_LU" no row matches in full, so `language` is "de" and the result is 7. Further parts
    // are dropped as well: "zh_Hant_TW" gives 4, the neutral Chinese row.
    for (const Row& row : kRows) {
        if (SameName(row.name, language))
            return static_cast<std::uint32_t>(row.lcid);
    }
    // Zero tells FromLocaleName that the name has no culture.
    return 0;
}

// The invariant culture has no row here; GetCultures adds it to the list itself.
std::vector<std::uint32_t> KnownLcids() {
    std::vector<std::uint32_t> lcids;
    for (const Row& row : kRows)
        lcids.push_back(static_cast<std::uint32_t>(row.lcid));
    return lcids;
}

}  // namespace breakroom::platform::culture
