#pragma once
// LocalizationManager: the run-time localization service of a scene. It owns the current
// language (a language id of the table, kept in the stored settings under "UserLanguage"),
// answers lookups in that language, announces a change of language (the editor-wired
// `languageChangedEvent`, the event manager's "OnLocalizationChangedEvent" and the scripting
// layer's language-change notification) and refreshes the localized texts on screen.
//
// On a first run the device's language (the user-interface culture, mapped to a table
// language) becomes the stored language. A stored language the table no longer has reads as
// its primary language (the table language of the same ISO language, else the first).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/CompositeFormat.h"
#include "game/foundation/LazySingleton.h"
#include "game/localization/LocalizationData.h"
#include "game/scripting/BaseEvent.h"
#include "game/scripting/EventManager.h"

namespace breakroom::game {

class LocalizedElement;

struct Events {
    static constexpr const char* OnLocalizationChangedEvent = "OnLocalizationChangedEvent";
};

class LocalizationManager : public LazySingleton<LocalizationManager> {
public:
    static constexpr std::int32_t enUS = 9;
    static constexpr std::int32_t esES = 10;
    static constexpr const char* kUserLanguageKey = "UserLanguage";

    // Editor-set: the table; empty, the table asset of the built-in resources.
    platform::engine::Ref<LocalizationData> _localizationData;
    WiredEventInt languageChangedEvent;
    const BaseEvent _raisedEvent{Events::OnLocalizationChangedEvent};

    // The table; nullptr (and every lookup gives the tag) when there is none.
    LocalizationData* Data();

    // The current language. Reading it on a first run stores the device language and
    // announces it through languageChangedEvent.
    std::int32_t LocalizationLanguage();
    // Makes `value` the current language: stored, announced, and every shown text refreshed.
    // The language it already has changes nothing. The value is not checked against the
    // table.
    void LocalizationLanguage(std::int32_t value);
    // The device's language mapped to a table language.
    std::int32_t NativeLanguage();

    std::int32_t GetPrimaryLanguage(std::int32_t languageCode);
    std::int32_t GetNextLanguage(std::int32_t currentLanguageId);
    std::string GetLanguageName(std::int32_t languageCode);
    std::string GetLanguageNameFullName(std::int32_t languageCode);
    std::vector<std::string> GetLanguages();
    // Makes the language at `index` of the table's list current; an index out of range is
    // logged and ignored.
    void SetLanguage(std::int32_t index);

    // The tag's text in the current language, or the tag itself (a view of `tag`). Nothing is
    // allocated.
    std::string_view GetLocalizedEntry(std::string_view tag);
    bool HasLocalizedEntry(std::string_view tag);

    // What follows a number to make it ordinal: "st", "nd", "rd", "th" in English, "er" or
    // "o" in Spanish; a number of 0 or less gives the number itself.
    std::string GetLocalizedOrdinalSufix(std::int32_t number);
    // Minutes, seconds and hundredths "MM:SS.hh" of a time in seconds, rounded once to the
    // nearest hundredth (59.999 is "01:00.00"). Negative and NaN times read as 0.
    static std::string GetFormatedTime(float time);

    // Every active LocalizedElement of the loaded scenes updates its text, then the
    // "OnLocalizationChangedEvent" record is raised on the event manager.
    void RefreshLocalizedElements();

    // Forgets the language read last, so that the next read goes to the stored settings.
    void ForgetCachedLanguage() { _hasLanguage = false; }

protected:
    void Awake() override;

private:
    void Store(std::int32_t value);

    bool _hasLanguage = false;
    std::int32_t _language = 0;
    std::vector<LocalizedElement*> _elements;  // reused by RefreshLocalizedElements
};

// The text of `textOrTag` in the current language when the table has it as a tag, otherwise
// `textOrTag` itself: code that shows an editor-set text can be given a tag or a plain text.
// Without a localization service in the scene, `textOrTag`. Nothing is allocated.
std::string_view Localize(std::string_view textOrTag);

// Localize(format) filled in with `args` (see CompositeFormat); a format the arguments do not
// fit is logged and shown unformatted.
std::string LocalizeFormat(std::string_view formatOrTag,
                           std::initializer_list<FormatArgument> args);

}  // namespace breakroom::game
