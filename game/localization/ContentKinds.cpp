/*
 * Describes the localization types to the content system: the fields that content can fill in and
 * the methods it can call by name. Each Describe overload fills the builder for one type, and
 * RegisterLocalizationContentKinds enters the components, the data asset and the script actions
 * under their kind names for one world. The small record types are not registered there; they name
 * themselves in their own Describe. The quoted strings are separate from the C++ names, so a
 * member can be renamed without touching them, while changing a string affects content that uses
 * it.
 */
#include "game/localization/ContentKinds.h"

#include "game/localization/LocalizationActions.h"
#include "game/localization/LocalizationData.h"
#include "game/localization/LocalizationLanguageChangeUI.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedElement.h"
#include "game/localization/SystemLanguageCustom.h"
#include "game/localization/TextLocalized.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/ContentKinds.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::platform::vscript {

// An unqualified call from a template finds Describe by argument-dependent lookup, which includes
// the namespace of the builder's type argument. This overload therefore sits in platform::vscript,
// apart from those in breakroom::game.
void Describe(content::TypeBuilder<LocalizedString>& b);

void Describe(content::TypeBuilder<LocalizedString>& b) {
    b.Name("LocalizedString").Field("content", &LocalizedString::content);
}

}  // namespace breakroom::platform::vscript

namespace breakroom::game {

using platform::content::EnumBuilder;
using platform::content::TypeBuilder;

// Declaring the overloads together makes each visible to the code below, whatever the order of the
// definitions. A new type needs its own Describe and, if it is a component, data asset or script
// action, a registration at the end as well.
void Describe(EnumBuilder<SystemLanguageCustom>& b);
void Describe(TypeBuilder<LocalizationTagId>& b);
void Describe(TypeBuilder<LocalizationLanguage>& b);
void Describe(TypeBuilder<LanguagesData>& b);
void Describe(TypeBuilder<LocalizationData>& b);
void Describe(TypeBuilder<LocalizationManager>& b);
void Describe(TypeBuilder<LocalizedElement>& b);
void Describe(TypeBuilder<LocalizedElementFormat>& b);
void Describe(TypeBuilder<LocalizationLanguageChangeUI>& b);
void Describe(TypeBuilder<SetLocalizationLanguage>& b);
void Describe(TypeBuilder<TextLocalized>& b);
void Describe(TypeBuilder<ActionSetLocalizedTextWithTag>& b);
void Describe(TypeBuilder<ActionChangeLanguageToSystemLanguage>& b);

void Describe(EnumBuilder<SystemLanguageCustom>& b) {
    // Names and values come from one table, so a language added to `kSystemLanguageCustomNames` is
    // described without a change here.
    for (const auto& entry : kSystemLanguageCustomNames)
        b.Value(std::string(entry.name), entry.value);
}

void Describe(TypeBuilder<LocalizationTagId>& b) {
    b.Name("LocalizationTagId").Field("tagId", &LocalizationTagId::tagId);
}

void Describe(TypeBuilder<LocalizationLanguage>& b) {
    b.Name("LocalizationLanguage").Field("id", &LocalizationLanguage::id);
}

void Describe(TypeBuilder<LanguagesData>& b) {
    b.Name("LanguagesData").Field("Id", &LanguagesData::Id).Field("Name", &LanguagesData::Name);
}

void Describe(TypeBuilder<LocalizationData>& b) {
    // There is no Name call here or in the other registered types, because their kind name is
    // given at registration.
    b.Field("spreadSheetID", &LocalizationData::spreadSheetID)
        .Field("languages", &LocalizationData::languages)
        .Field("jsonFile", &LocalizationData::jsonFile);
}

void Describe(TypeBuilder<LocalizationManager>& b) {
    // Fields and operations are bound through member pointers, so these members, the underscored
    // ones included, must be accessible from this free function. Making one private would stop it
    // compiling.
    b.Field("_localizationData", &LocalizationManager::_localizationData)
        .Field("languageChangedEvent", &LocalizationManager::languageChangedEvent)
        .Operation("SetLanguage", &LocalizationManager::SetLanguage)
        .Operation("RefreshLocalizedElements", &LocalizationManager::RefreshLocalizedElements);
}

void Describe(TypeBuilder<LocalizedElement>& b) {
    b.Field("key", &LocalizedElement::key)
        .Operation("UpdateLanguage", &LocalizedElement::UpdateLanguage);
}

void Describe(TypeBuilder<LocalizedElementFormat>& b) {
    // The base's members are described in its own overload, so only the added field is listed.
    b.Base<LocalizedElement>().Field("_targetVariableValue",
                                     &LocalizedElementFormat::_targetVariableValue);
}

void Describe(TypeBuilder<LocalizationLanguageChangeUI>& b) {
    b.Field("currentLanguageText", &LocalizationLanguageChangeUI::currentLanguageText)
        .Operation("SetNextLanguage", &LocalizationLanguageChangeUI::SetNextLanguage);
}

void Describe(TypeBuilder<SetLocalizationLanguage>& b) {
    b.Operation("SetLanguage", &SetLocalizationLanguage::SetLanguage);
}

void Describe(TypeBuilder<TextLocalized>& b) {
    // The base is a platform label, so what is listed here is just what TextLocalized adds to it.
    b.Base<platform::ui::TextLabel>()
        .Field("locString", &TextLocalized::locString)
        .Operation("UpdateText", &TextLocalized::UpdateText)
        .Operation("ChangeKey", &TextLocalized::ChangeKey);
}

void Describe(TypeBuilder<ActionSetLocalizedTextWithTag>& b) {
    b.Field("_textLabel", &ActionSetLocalizedTextWithTag::_textLabel)
        .Field("_targetKey", &ActionSetLocalizedTextWithTag::_targetKey)
        .Field("variable", &ActionSetLocalizedTextWithTag::variable);
}

void Describe(TypeBuilder<ActionChangeLanguageToSystemLanguage>& b) {
    b.Field("language", &ActionChangeLanguageToSystemLanguage::language);
}

void RegisterLocalizationContentKinds(platform::engine::World& world) {
    // The registry is looked up from the world, so this has to be called for each world whose
    // content uses these kinds, before that content is read.
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<LocalizationManager>("LocalizationManager");
    kinds.RegisterComponent<LocalizedElement>("LocalizedElement");
    kinds.RegisterComponent<LocalizedElementFormat>("LocalizedElementFormat");
    kinds.RegisterComponent<LocalizationLanguageChangeUI>("LocalizationLanguageChangeUI");
    kinds.RegisterComponent<SetLocalizationLanguage>("SetLocalizationLanguage");
    kinds.RegisterComponent<TextLocalized>("TextLocalized");
    kinds.RegisterDataAsset<LocalizationData>("LocalizationData");
    // Script actions go through the vscript helper, which takes the world itself instead of the
    // registry used above.
    platform::vscript::RegisterScriptKind<ActionSetLocalizedTextWithTag>(
        world, "ActionSetLocalizedTextWithTag");
    platform::vscript::RegisterScriptKind<ActionChangeLanguageToSystemLanguage>(
        world, "ActionChangeLanguageToSystemLanguage");
}

}  // namespace breakroom::game
