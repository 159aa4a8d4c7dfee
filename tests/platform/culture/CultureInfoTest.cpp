/*
 * Checks CultureInfo's lookup by numeric id, its list of known cultures and its choice of a UI
 * culture from locale strings. The tests share no state: each loops over its own table or list of
 * ids and prints the input with a failure, so the row at fault can be told. The locale strings are
 * passed as arguments, so the tests set no environment variables.
 */
#include "platform/culture/CultureInfo.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace breakroom::platform::culture {
namespace {

struct Known {
    std::int32_t lcid;
    const char* name;
    const char* englishName;
    const char* iso;
};

TEST(CultureInfo, KnowsNeutralAndRegionalCulturesByLcid) {
    const Known cases[] = {
        {9, "en", "English", "en"},
        {10, "es", "Spanish", "es"},
        {7, "de", "German", "de"},
        {19, "nl", "Dutch", "nl"},
        {1033, "en-US", "English (United States)", "en"},
        {3082, "es-ES", "Spanish (Spain)", "es"},
        {1031, "de-DE", "German (Germany)", "de"},
        {127, "", "Invariant Language (Invariant Country)", "iv"},
    };
    for (const Known& c : cases) {
        auto culture = CultureInfo::FromLcid(c.lcid);
        // Has to be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(culture) << c.lcid;
        EXPECT_EQ(culture->lcid, c.lcid);
        EXPECT_EQ(culture->name, c.name) << c.lcid;
        EXPECT_EQ(culture->englishName, c.englishName) << c.lcid;
        EXPECT_EQ(culture->twoLetterIsoLanguageName, c.iso) << c.lcid;
    }
}

TEST(CultureInfo, AnUnknownLcidIsNoCulture) {
    // ICU answers 12345 with the nearest language it has; that is not the culture asked for.
    for (std::int32_t lcid : {0, -1, 12345, 0x7fffffff})
        EXPECT_FALSE(CultureInfo::FromLcid(lcid)) << lcid;
}

TEST(CultureInfo, ListsEveryKnownCultureOnce) {
    const auto& all = CultureInfo::GetCultures();
    ASSERT_GT(all.size(), 100u);
    for (std::int32_t lcid : {9, 10, 1033, 3082, 127}) {
        // A count of exactly 1 fails both for a missing culture and for one listed twice.
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [&](const CultureInfo& c) { return c.lcid == lcid; }),
                  1)
            << lcid;
    }
}

TEST(CultureInfo, TheUiCultureComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::int32_t lcid;
    };
    // With several strings set, the order is lcAll, lcMessages, lang: de_DE wins over fr_FR and
    // es. Encoding and modifier do not matter, so en_GB.UTF-8@euro gives 2057, and a language
    // without a region gives the neutral culture, es being 10 and not 3082.
    const Case cases[] = {
        {"", "", "es_ES.UTF-8", 3082},
        {"", "en_GB.UTF-8@euro", "es_ES.UTF-8", 2057},
        {"de_DE.UTF-8", "fr_FR", "es", 1031},
        {"", "", "es", 10},
        {"", "C", "es_ES", CultureInfo::kInvariantLcid},  // the first one set decides
        {"", "", "C.UTF-8", CultureInfo::kInvariantLcid},
        {"", "", "", CultureInfo::kInvariantLcid},
        {"", "", "xx_YY", CultureInfo::kInvariantLcid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CultureInfo::UICultureFrom(c.lcAll, c.lcMessages, c.lang).lcid, c.lcid)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
    }
}

}  // namespace
}  // namespace breakroom::platform::culture
