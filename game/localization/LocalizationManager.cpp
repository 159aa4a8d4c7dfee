/*
 * Resolves the current language once, caches its id, and answers text lookups through the table
 * with that id. The language comes from the cache, else the stored setting, else the device's
 * language. A change runs in a fixed order (store and cache, announce, refresh the shown
 * elements), so that each later step already reads the new language. The free functions and record
 * methods at the end reach the same service through Instance() and fall back to the tag, an empty
 * name or a default record when there is none.
 */
#include "game/localization/LocalizationManager.h"

#include <cmath>

#include "game/foundation/CompositeFormat.h"
#include "game/localization/LocalizedElement.h"
#include "platform/culture/CultureInfo.h"
#include "platform/store/Settings.h"
#include "platform/vscript/GlobalVariables.h"
#include "platform/vscript/Localization.h"

namespace breakroom::game {

namespace store = platform::store;

LocalizationData* LocalizationManager::Data() {
    // While the reference is empty, each call asks for the shared table again, so a table
    // installed after this component was created is still picked up.
    if (!_localizationData)
        _localizationData = platform::engine::Ref<LocalizationData>(LocalizationData::Instance());
    return _localizationData.Get();
}

void LocalizationManager::Awake() {
    if (LocalizationData* data = Data())
        data->Init();
    // The scripting layer's localized strings read this table too.
    platform::vscript::ScriptLocalization::Of(world()).SetLookup([](std::string_view key) {
        // The manager is looked up on each call instead of being captured, so the callback holds
        // no pointer to this component. The result is copied into a string because the entry may
        // be a view of `key`.
        LocalizationManager* manager = LocalizationManager::Instance();
        return std::string(manager ? manager->GetLocalizedEntry(key) : key);
    });
    // The argument is evaluated first. On a first run that read already stores and announces the
    // device's language, so listeners then hear the same id twice and must tolerate it.
    languageChangedEvent.Invoke(LocalizationLanguage());
}

void LocalizationManager::Store(std::int32_t value) {
    store::Settings::Of(world()).SetInt(kUserLanguageKey, value);
    // Content reads the language from the global variable of the same name (an analytics
    // event's parameter, a condition).
    platform::vscript::GlobalVariables::Of(world()).Set(std::string(kUserLanguageKey),
                                                        static_cast<float>(value));
    // The cache is set before any caller of Store announces the change, so a listener that asks
    // for the language gets the new one from the cache.
    _language = value;
    _hasLanguage = true;
}

std::int32_t LocalizationManager::LocalizationLanguage() {
    if (_hasLanguage)
        return _language;
    auto& settings = store::Settings::Of(world());
    if (settings.HasKey(kUserLanguageKey)) {
        std::int32_t stored = settings.GetInt(kUserLanguageKey);
        LocalizationData* data = Data();
        // With an empty language list there is nothing to map to, so the stored id is used
        // unchanged. The mapped id goes into the cache, which keeps the warning from repeating on
        // every lookup.
        if (data && !data->languages.empty() && !data->LanguageExists(stored)) {
            // A language the table has dropped: its nearest table language is shown, and the
            // stored choice is kept should the table have it again.
            const std::int32_t mapped = data->GetPrimaryLanguage(stored);
            world().log.Warning(
                "The stored language {} is not in the localization table; showing {}", stored,
                mapped);
            stored = mapped;
        }
        _language = stored;
        _hasLanguage = true;
        return _language;
    }
    const std::int32_t native = NativeLanguage();
    Store(native);
    languageChangedEvent.Invoke(native);
    return native;
}

void LocalizationManager::LocalizationLanguage(std::int32_t value) {
    // This read may itself resolve a first run: with a device language of 9 and a call for 10,
    // listeners hear 9 and then 10.
    if (value == LocalizationLanguage())
        return;
    Store(value);
    languageChangedEvent.Invoke(value);
    RefreshLocalizedElements();
}

std::int32_t LocalizationManager::NativeLanguage() {
    return GetPrimaryLanguage(platform::culture::CultureInfo::CurrentUICulture().lcid);
}

std::int32_t LocalizationManager::GetPrimaryLanguage(std::int32_t languageCode) {
    LocalizationData* data = Data();
    return data ? data->GetPrimaryLanguage(languageCode) : 0;
}

std::int32_t LocalizationManager::GetNextLanguage(std::int32_t currentLanguageId) {
    LocalizationData* data = Data();
    return data ? data->GetNextLanguage(currentLanguageId) : currentLanguageId;
}

std::string LocalizationManager::GetLanguageName(std::int32_t languageCode) {
    LocalizationData* data = Data();
    return data ? data->GetLanguageName(languageCode).value_or(std::string()) : std::string();
}

std::string LocalizationManager::GetLanguageNameFullName(std::int32_t languageCode) {
    LocalizationData* data = Data();
    return data ? data->GetLanguageNameFullName(languageCode) : LanguagesData{}.FullName();
}

std::vector<std::string> LocalizationManager::GetLanguages() {
    LocalizationData* data = Data();
    return data ? data->GetLanguagesNames() : std::vector<std::string>();
}

void LocalizationManager::SetLanguage(std::int32_t index) {
    LocalizationData* data = Data();
    const std::size_t count = data ? data->languages.size() : 0;
    // The sign is tested before the cast, which would turn -1 into a huge index. Without a table
    // the count is 0, so every index is refused here and `data` is not null below.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        world().log.Warning("SetLanguage: there is no language at index {} (the table has {})",
                            index, count);
        return;
    }
    LocalizationLanguage(data->languages[static_cast<std::size_t>(index)].Id);
}

std::string_view LocalizationManager::GetLocalizedEntry(std::string_view tag) {
    LocalizationData* data = Data();
    return data ? data->GetLocalizedEntry(tag, LocalizationLanguage()) : tag;
}

bool LocalizationManager::HasLocalizedEntry(std::string_view tag) {
    LocalizationData* data = Data();
    return data && data->HasLocalizedEntry(tag, LocalizationLanguage());
}

std::string LocalizationManager::GetLocalizedOrdinalSufix(std::int32_t number) {
    if (number <= 0)
        return std::to_string(number);
    const std::int32_t lastTwo = number % 100;
    const std::int32_t last = number % 10;
    // Spanish gives "er" for 1, 3, 21 and 23, but "o" for 11 and 13. Any other language takes the
    // English rules below.
    if (LocalizationLanguage() == esES)
        return (last == 1 || last == 3) && lastTwo != 11 && lastTwo != 13 ? "er" : "o";
    // The teens go first, since their last digit would mislead the switch: 112 gives "th", while
    // 22 gives "nd".
    if (lastTwo == 11 || lastTwo == 12 || lastTwo == 13)
        return "th";
    switch (last) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

std::string LocalizationManager::GetFormatedTime(float time) {
    // Rounded once, in hundredths, so that the seconds never read 60 and the hundredths
    // never disagree with them. A time past a million seconds is shown as that.
    double t = std::isnan(time) || time < 0 ? 0.0 : std::min<double>(time, 1e6);
    // 75.5 seconds become 7550 hundredths, split into 1 minute, 15 seconds and 50 hundredths:
    // "01:15.50". The cap also keeps an infinite time within the integer's range; it reads
    // "16666:40.00".
    const auto hundredths = static_cast<std::int64_t>(std::llround(t * 100.0));
    std::string out;
    CompositeFormat::TryFormat(
        "{0:00}:{1:00}.{2:00}",
        {FormatArgument(hundredths / 6000), FormatArgument((hundredths / 100) % 60),
         FormatArgument(hundredths % 100)},
        out);
    return out;
}

void LocalizationManager::RefreshLocalizedElements() {
    world().FindObjectsByType<LocalizedElement>(false, _elements);
    for (LocalizedElement* element : _elements)
        element->UpdateLanguage();
    // Clearing keeps the vector's capacity for the next refresh but holds no element pointers in
    // between, when the elements may be destroyed.
    _elements.clear();
    if (EventManager* events = EventManager::Instance())
        events->RaiseEvent(_raisedEvent);
    if (auto* script = platform::vscript::ScriptLocalization::Find(world()))
        script->NotifyLanguageChanged();
}

std::string_view Localize(std::string_view textOrTag) {
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->GetLocalizedEntry(textOrTag) : textOrTag;
}

std::string LocalizeFormat(std::string_view formatOrTag,
                           std::initializer_list<FormatArgument> args) {
    const std::string_view format = Localize(formatOrTag);
    std::string out;
    std::string why;
    // On failure `out` is overwritten with the whole format, so no partly formatted text is shown.
    // The warning names the tag, not the translated text, and is skipped when there is no current
    // world.
    if (!CompositeFormat::TryFormat(format, args, out, &why)) {
        if (auto* world = platform::engine::World::Current())
            world->log.Warning("The text '{}' is shown unformatted: {}", formatOrTag, why);
        out.assign(format);
    }
    return out;
}

std::string LocalizationLanguage::FullName() const {
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->GetLanguageNameFullName(id) : LanguagesData{}.FullName();
}

std::string LocalizationLanguage::Name() const {
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->GetLanguageName(id) : std::string();
}

void LocalizationLanguage::Set() const {
    if (LocalizationManager* m = LocalizationManager::Instance())
        m->LocalizationLanguage(id);
}

std::string LocalizationTagId::LocalizedText() const {
    LocalizationManager* m = LocalizationManager::Instance();
    return std::string(m ? m->GetLocalizedEntry(tagId) : std::string_view(tagId));
}

}  // namespace breakroom::game
