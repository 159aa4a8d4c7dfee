#pragma once
// Value records that name a language or a tag of the localization table and answer through
// the localization service (LocalizationManager) of the scene: components hold their tag in a
// LocalizationTagId, language switchers their language in a LocalizationLanguage.

#include <cstdint>
#include <string>

namespace breakroom::game {

// A language id (LCID) of the table.
struct LocalizationLanguage {
    std::int32_t id = 0;

    // The language's full name ("English (9)") and name ("English"); " (0)" and "" when the
    // scene has no localization service or the table lacks the language.
    std::string FullName() const;
    std::string Name() const;
    // Makes `id` the current language (nothing without a localization service).
    void Set() const;
};

// A tag of the table.
struct LocalizationTagId {
    std::string tagId;

    // The tag's text in the current language; the tag itself when it has none or the scene
    // has no localization service.
    std::string LocalizedText() const;
};

}  // namespace breakroom::game
