/*
 * Pairs an enum of language numbers with a constant table of their names and a lookup from number
 * to name, usable at compile time as well as at run time. The table repeats the enum's values, so
 * a new value needs a row there too. Without that row the lookup returns nothing for it.
 */
#pragma once
// Language names valued with the Windows language identifier (LCID) of the language's
// neutral culture (English 9, Spanish 10, German 7), and the names of the values.

#include <cstdint>
#include <optional>
#include <string_view>

namespace breakroom::game {

// The fixed 32-bit type lets a number be cast to this enum and back without loss, even when no
// value has it. The values neither follow the order of declaration nor form an unbroken run, so
// they cannot serve as indexes into the name table.
enum class SystemLanguageCustom : std::int32_t {
    Afrikaans = 54,
    Arabic = 1,
    Basque = 45,
    Belarusian = 35,
    Bulgarian = 2,
    Catalan = 3,
    Czech = 5,
    Danish = 6,
    Dutch = 19,
    English = 9,
    Estonian = 37,
    Faroese = 56,
    Finnish = 11,
    French = 12,
    German = 7,
    Greek = 8,
    Hebrew = 13,
    Hungarian = 14,
    Icelandic = 15,
    Indonesian = 33,
    Italian = 16,
    Japanese = 17,
    Korean = 18,
    Latvian = 38,
    Lithuanian = 39,
    Norwegian = 20,
    Polish = 21,
    Portuguese = 22,
    Romanian = 24,
    Russian = 25,
    SerboCroatian = 26,
    Slovak = 27,
    Slovenian = 36,
    Spanish = 10,
    Swedish = 29,
    Thai = 30,
    Turkish = 31,
    Ukrainian = 34,
    Vietnamese = 42,
    Malay = 62,
    // The three Chinese values share the low ten bits, 4, which hold the primary language in such
    // an identifier: 30724 is 30 * 1024 + 4 and 1028 is 1 * 1024 + 4. Masking off the higher bits
    // would merge them.
    Chinese = 30724,
    ChineseSimplified = 4,
    ChineseTraditional = 1028,
    // A value-initialized SystemLanguageCustom is Unknown, because that gives 0.
    Unknown = 0,
};

// The table's names are views of string literals, so they stay valid for the whole run and can be
// handed out without a copy.
struct SystemLanguageCustomName {
    SystemLanguageCustom value;
    std::string_view name;
};

// Every value with its name, in declaration order.
inline constexpr SystemLanguageCustomName kSystemLanguageCustomNames[] = {
    {SystemLanguageCustom::Afrikaans, "Afrikaans"},
    {SystemLanguageCustom::Arabic, "Arabic"},
    {SystemLanguageCustom::Basque, "Basque"},
    {SystemLanguageCustom::Belarusian, "Belarusian"},
    {SystemLanguageCustom::Bulgarian, "Bulgarian"},
    {SystemLanguageCustom::Catalan, "Catalan"},
    {SystemLanguageCustom::Czech, "Czech"},
    {SystemLanguageCustom::Danish, "Danish"},
    {SystemLanguageCustom::Dutch, "Dutch"},
    {SystemLanguageCustom::English, "English"},
    {SystemLanguageCustom::Estonian, "Estonian"},
    {SystemLanguageCustom::Faroese, "Faroese"},
    {SystemLanguageCustom::Finnish, "Finnish"},
    {SystemLanguageCustom::French, "French"},
    {SystemLanguageCustom::German, "German"},
    {SystemLanguageCustom::Greek, "Greek"},
    {SystemLanguageCustom::Hebrew, "Hebrew"},
    {SystemLanguageCustom::Hungarian, "Hungarian"},
    {SystemLanguageCustom::Icelandic, "Icelandic"},
    {SystemLanguageCustom::Indonesian, "Indonesian"},
    {SystemLanguageCustom::Italian, "Italian"},
    {SystemLanguageCustom::Japanese, "Japanese"},
    {SystemLanguageCustom::Korean, "Korean"},
    {SystemLanguageCustom::Latvian, "Latvian"},
    {SystemLanguageCustom::Lithuanian, "Lithuanian"},
    {SystemLanguageCustom::Norwegian, "Norwegian"},
    {SystemLanguageCustom::Polish, "Polish"},
    {SystemLanguageCustom::Portuguese, "Portuguese"},
    {SystemLanguageCustom::Romanian, "Romanian"},
    {SystemLanguageCustom::Russian, "Russian"},
    {SystemLanguageCustom::SerboCroatian, "SerboCroatian"},
    {SystemLanguageCustom::Slovak, "Slovak"},
    {SystemLanguageCustom::Slovenian, "Slovenian"},
    {SystemLanguageCustom::Spanish, "Spanish"},
    {SystemLanguageCustom::Swedish, "Swedish"},
    {SystemLanguageCustom::Thai, "Thai"},
    {SystemLanguageCustom::Turkish, "Turkish"},
    {SystemLanguageCustom::Ukrainian, "Ukrainian"},
    {SystemLanguageCustom::Vietnamese, "Vietnamese"},
    {SystemLanguageCustom::Malay, "Malay"},
    {SystemLanguageCustom::Chinese, "Chinese"},
    {SystemLanguageCustom::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguageCustom::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguageCustom::Unknown, "Unknown"},
};

// The name of the value with that number; none when no value has it.
constexpr std::optional<std::string_view> SystemLanguageCustomNameOf(std::int32_t number) {
    // A linear search, so the table needs no sorting. The numbers are distinct, so at most one row
    // matches: 10 gives "Spanish" and 0 gives "Unknown".
    for (const auto& entry : kSystemLanguageCustomNames) {
        if (static_cast<std::int32_t>(entry.value) == number)
            return entry.name;
    }
    // Regional identifiers are not reduced to their language: 1033, US English, ends here although
    // its low ten bits are 9.
    return std::nullopt;
}

}  // namespace breakroom::game
