/*
 * Turns text into enum values, and into their short aliases, by way of a table of names and
 * aliases. Both lookups search the same table and ignore case.
 */
#include "game/foundation/EnumUtils.h"

#include <vector>

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

enum class Screen { OPENING_POPUP, ALLCLOSED, MainMenu };

// The order of aliases matters: ToAlias gives the first, so "Opening" stands for the whole entry.
const std::vector<EnumValueInfo<Screen>> kScreens = {
    {Screen::OPENING_POPUP, "OPENING_POPUP", {"Opening", "popup"}},
    {Screen::ALLCLOSED, "ALLCLOSED", {}},
    {Screen::MainMenu, "MainMenu", {"menu"}},
};

TEST(EnumUtilsTest, ToEnumMatchesNamesAndAliasesIgnoringCase) {
    // The whole text has to match; "main menu" fails on its space although "MainMenu" is a name.
    struct Case {
        const char* text;
        std::optional<Screen> expected;
    } cases[] = {
        {"opening_popup", Screen::OPENING_POPUP},
        {"OPENING", Screen::OPENING_POPUP},
        {"Popup", Screen::OPENING_POPUP},
        {"allclosed", Screen::ALLCLOSED},
        {"MAINMENU", Screen::MainMenu},
        {"menu", Screen::MainMenu},
        {"main menu", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnumUtils::ToEnum<Screen>(c.text, kScreens), c.expected) << c.text;
    }
}

TEST(EnumUtilsTest, ToAliasGivesTheFirstAliasInLowerCase) {
    // Any name or alias finds the entry, so "POPUP" gives "opening". An unknown text and a value
    // without aliases both give an empty string.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"opening_popup", "opening"},
        {"POPUP", "opening"},
        {"MainMenu", "menu"},
        {"ALLCLOSED", ""},  // the value has no alias
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnumUtils::ToAlias<Screen>(c.text, kScreens), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace breakroom::game
