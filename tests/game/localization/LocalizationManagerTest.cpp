/*
 * Runs the localization manager in a world with an English and Spanish table, from choosing a
 * language at start-up to changing it while texts are shown. The fixture sets the device language,
 * adds the table to the resources and registers a counter for the change event, all before a test
 * calls MakeManager. A change then has to reach the stored setting, the languageChangedEvent
 * listeners, the event manager and the shown texts, and the tests look at each of these. Others
 * cover ordinals, time formatting, the language switcher and the script actions.
 */
#include "game/localization/LocalizationManager.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "game/localization/LocalizationActions.h"
#include "game/localization/LocalizationLanguageChangeUI.h"
#include "game/localization/LocalizedElement.h"
#include "game/localization/TextLocalized.h"
#include "game/scripting/EventManager.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"
#include "platform/vscript/Actions.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
namespace ui = platform::ui;
namespace vs = platform::vscript;

// The device language the manager reads on a first run.
struct DeviceLanguage {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so values from the host would win if they
    // were not cleared. The environment belongs to the whole process and is not restored; the
    // fixture sets it anew for each test.
    explicit DeviceLanguage(const char* lang) {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang, 1);
    }
};

// Counts the records raised on the event manager.
class RaisedCounter : public Component {
public:
    int count = 0;
    void On(const BaseEvent&) { ++count; }
};

// The order of the members matters: the device language is set before the world exists, and log
// needs the world.
struct Localized : ::testing::Test {
    DeviceLanguage device{"en_US.UTF-8"};
    World world{WorldDesc{.consoleLog = false}};
    LogCapture log{world.log};
    LocalizationData* table = nullptr;
    std::vector<std::int32_t> announced;
    RaisedCounter* raisedCounter = nullptr;

    void SetUp() override {
        auto owned = std::make_unique<LocalizationData>();
        // The table carries its resource name itself, since Add is given none. The world owns it
        // from then on, and the fixture keeps a plain pointer.
        owned->SetName(LocalizationData::kResourceName);
        ASSERT_TRUE(owned->UpdateLocalizationDictionary({
            {"Tags", "English (9)", "Spanish (10)"},
            {"menu.play.text", "Play", "Jugar"},
            {"menu.level.format", "Level {0}", "Nivel {0}"},
            {"coins.format", "{0} coins", "{0} monedas"},
            {"bad.format", "{1} of {0}", "{1} de {0}"},
            {"two.lines.text", "one\\ntwo", "uno\\ndos"},
        }));
        table = &world.resources.Add(std::move(owned));
        SceneObject& o = world.CreateObject("Events");
        auto& events = o.AddComponent<EventManager>();
        raisedCounter = &o.AddComponent<RaisedCounter>();
        // A second path beside languageChangedEvent, so the tests can tell whether a change was
        // announced, raised or both.
        events.RegisterForEvent(Events::OnLocalizationChangedEvent,
                                EventManager::Callback::Bind<&RaisedCounter::On>(*raisedCounter));
    }

    // The object stays inactive until the listener is attached. Activating it starts the manager,
    // which announces the language right away, and a listener added later would miss that.
    LocalizationManager& MakeManager() {
        SceneObject& o = world.CreateObject("Localization");
        o.SetActive(false);
        auto& m = o.AddComponent<LocalizationManager>();
        m.languageChangedEvent.Add([this](std::int32_t id) { announced.push_back(id); });
        o.SetActive(true);
        return m;
    }

    // Builds a text with a localized element beside it; with format set, the element fills its
    // item from the global CurrentLevel. The tag is set after the element is added, so the tests
    // step the world once before they read the text.
    ui::Text& TextWith(const char* name, std::string tag, bool format = false) {
        SceneObject& o = world.CreateUIObject(name);
        auto& text = o.AddComponent<ui::Text>();
        LocalizedElement& e =
            format ? o.AddComponent<LocalizedElementFormat>() : o.AddComponent<LocalizedElement>();
        e.key.tagId = std::move(tag);
        // The cast is valid only because the same flag chose the type of the element above.
        if (format)
            static_cast<LocalizedElementFormat&>(e)._targetVariableValue =
                vs::VariableReference::Global("CurrentLevel");
        return text;
    }

    platform::store::SettingsStore& Settings() { return platform::store::Settings::Of(world); }
};

TEST_F(Localized, AFirstRunStoresTheDeviceLanguageAndAnnouncesItTwice) {
    // Replaces the fixture's en_US and has to come before MakeManager, as the language is read at
    // start-up. Mexican Spanish is not in the table itself and resolves to its Spanish, 10.
    DeviceLanguage spanish("es_MX.UTF-8");
    LocalizationManager& m = MakeManager();
    EXPECT_EQ(Settings().GetInt(LocalizationManager::kUserLanguageKey), 10);
    EXPECT_EQ(announced, (std::vector<std::int32_t>{10, 10}));
    EXPECT_EQ(m.GetLocalizedEntry("menu.play.text"), "Jugar");
    // Start-up also unescapes the table's line breaks.
    EXPECT_EQ(m.GetLocalizedEntry("two.lines.text"), "uno\ndos");
}

TEST_F(Localized, ADeviceLanguageNotInTheTableStoresTheFirstLanguage) {
    DeviceLanguage german("de_DE.UTF-8");
    MakeManager();
    EXPECT_EQ(Settings().GetInt(LocalizationManager::kUserLanguageKey), 9);
}

TEST_F(Localized, AStoredLanguageTheTableDroppedReadsAsItsPrimaryLanguage) {
    // A value stored before start-up means this is no first run, so the device language is not
    // used.
    Settings().SetInt(LocalizationManager::kUserLanguageKey, 3082);  // Spanish (Spain)
    LocalizationManager& m = MakeManager();
    EXPECT_EQ(m.LocalizationLanguage(), 10);
    EXPECT_EQ(m.GetLocalizedEntry("menu.play.text"), "Jugar");
    EXPECT_EQ(Settings().GetInt(LocalizationManager::kUserLanguageKey), 3082);  // kept
    // Announced once, where a first run announces twice.
    EXPECT_EQ(announced, std::vector<std::int32_t>{10});
}

TEST_F(Localized, ChangingTheLanguageRefreshesEveryShownTextAtOnce) {
    // Set before the texts exist, so the first refresh already finds a value. The float 3.0 is
    // shown as "3".
    vs::GlobalVariables::Of(world).Set("CurrentLevel", vs::Value(3.0f));
    LocalizationManager& m = MakeManager();
    ui::Text& play = TextWith("Play", "menu.play.text");
    ui::Text& level = TextWith("Level", "menu.level.format", true);
    world.Step(1.0f / 60);
    EXPECT_EQ(play.text, "Play");
    EXPECT_EQ(level.text, "Level 3");
    // Drops what start-up announced, so that only the change below is left to compare.
    announced.clear();

    m.LocalizationLanguage(10);
    // No Step lies between the change and this check: the texts are refreshed inside the call.
    EXPECT_EQ(play.text, "Jugar");
    EXPECT_EQ(level.text, "Nivel 3");
    EXPECT_EQ(announced, std::vector<std::int32_t>{10});
    // The counter was not reset with announced, so 1 also shows that start-up raised nothing on
    // the event manager.
    EXPECT_EQ(raisedCounter->count, 1);
    EXPECT_EQ(Settings().GetInt(LocalizationManager::kUserLanguageKey), 10);

    // The language it already has: nothing is announced, raised or refreshed.
    play.text = "changed";
    m.LocalizationLanguage(10);
    EXPECT_EQ(announced, std::vector<std::int32_t>{10});
    EXPECT_EQ(raisedCounter->count, 1);
    // The text was altered by hand as a marker; a refresh would have turned it back into "Jugar".
    EXPECT_EQ(play.text, "changed");
}

TEST_F(Localized, SetLanguageByIndexIgnoresAnIndexOutOfRange) {
    LocalizationManager& m = MakeManager();
    // Takes a position in the language list and not an id: index 1 is Spanish, whose id is 10.
    m.SetLanguage(1);
    EXPECT_EQ(m.LocalizationLanguage(), 10);
    // 2 is the first index past the two languages and -1 lies below the range. Both leave Spanish
    // in place.
    for (std::int32_t bad : {2, -1}) {
        m.SetLanguage(bad);
        EXPECT_EQ(m.LocalizationLanguage(), 10);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no language at index 2"));
    EXPECT_EQ(m.GetLanguages(), (std::vector<std::string>{"English", "Spanish"}));
}

TEST_F(Localized, AFormatWithItemsBeyondItsValueIsShownUnformatted) {
    MakeManager();
    ui::Text& bad = TextWith("Bad", "bad.format", true);
    world.Step(1.0f / 60);
    // The element has one value, which can fill {0} but not {1}, so the text is shown with its
    // items as they stand and the warning names the object.
    EXPECT_EQ(bad.text, "{1} of {0}");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LocalizedElementFormat on 'Bad'"));
}

TEST_F(Localized, OrdinalSuffixesInBothLanguages) {
    LocalizationManager& m = MakeManager();
    struct Case {
        std::int32_t number;
        const char* english;
        const char* spanish;
    };
    // In English 11, 12, 13 and 111 take "th" whatever their last digit. In Spanish a last digit
    // of 1 or 3 gives "er", with 11, 13 and 111 as exceptions. Zero and negative numbers have no
    // ordinal and come back as the plain number.
    const Case cases[] = {
        {1, "st", "er"},  {2, "nd", "o"},  {3, "rd", "er"},  {4, "th", "o"},  {11, "th", "o"},
        {12, "th", "o"},  {13, "th", "o"}, {21, "st", "er"}, {22, "nd", "o"}, {23, "rd", "er"},
        {111, "th", "o"}, {0, "0", "0"},   {-5, "-5", "-5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.GetLocalizedOrdinalSufix(c.number), c.english) << c.number;
    m.LocalizationLanguage(10);
    for (const Case& c : cases)
        EXPECT_EQ(m.GetLocalizedOrdinalSufix(c.number), c.spanish) << c.number;
}

TEST(FormatedTime, RoundsOnceAndClamps) {
    // The time is rounded to hundredths before it is split into minutes and seconds: 59.999
    // becomes 60.00 and so "01:00.00", where rounding the seconds after the split would show 60 in
    // their place. Negative times and NaN read as zero.
    const std::pair<float, const char*> cases[] = {
        {65.25f, "01:05.25"}, {59.7f, "00:59.70"},
        {1.999f, "00:02.00"}, {59.999f, "01:00.00"},
        {600, "10:00.00"},    {0, "00:00.00"},
        {-3, "00:00.00"},     {std::numeric_limits<float>::quiet_NaN(), "00:00.00"},
    };
    for (auto [time, text] : cases)
        EXPECT_EQ(LocalizationManager::GetFormatedTime(time), text) << time;
}

TEST_F(Localized, TheSwitcherShowsAndStepsThroughTheLanguages) {
    MakeManager();
    SceneObject& button = world.CreateUIObject("Language");
    // The switcher is never handed its label, so the label has to be in place under the button
    // before activation.
    button.SetActive(false);
    SceneObject& label = world.CreateUIObject("Label", &button);
    ui::Text& name = label.AddComponent<ui::Text>();
    auto& switcher = button.AddComponent<LocalizationLanguageChangeUI>();
    ui::Text& play = TextWith("Play", "menu.play.text");
    button.SetActive(true);
    world.Step(1.0f / 60);
    EXPECT_EQ(name.text, "English");
    switcher.SetNextLanguage();
    EXPECT_EQ(name.text, "Spanish");
    EXPECT_EQ(play.text, "Jugar");
    // With two languages the second step wraps round to the first.
    switcher.SetNextLanguage();
    EXPECT_EQ(name.text, "English");
    EXPECT_EQ(play.text, "Play");
}

TEST_F(Localized, TheActionWritesAFormattedTextAndTheScriptLabelsFollow) {
    LocalizationManager& m = MakeManager();
    SceneObject& o = world.CreateUIObject("Coins");
    auto& label = o.AddComponent<ui::Text>();
    vs::GlobalVariables::Of(world).Set("coins", vs::Value(2.5f));
    auto& actions = world.CreateObject("Script").AddComponent<vs::Actions>();
    auto& action = actions.actionsList.Add<ActionSetLocalizedTextWithTag>();
    action._textLabel = Ref<ui::TextGraphic>(&label);
    action._targetKey.tagId = "coins.format";
    action.variable = vs::VariableReference::Global("coins");
    actions.Execute(nullptr);
    // The fraction is kept, unlike the whole 3.0 that is shown as "3" in a level text.
    EXPECT_EQ(label.text, "2.5 coins");
    // The same action runs again with only its tag changed, so the tag has to be read on each run.
    // The new text asks for {1}, which the single variable cannot fill.
    action._targetKey.tagId = "bad.format";
    actions.Execute(nullptr);
    EXPECT_EQ(label.text, "{1} of {0}");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ActionSetLocalizedTextWithTag"));

    SceneObject& t = world.CreateUIObject("Scripted");
    auto& scripted = t.AddComponent<TextLocalized>();
    scripted.ChangeKey("menu.play.text");
    // ChangeKey updates the text at once, without a Step, and the language change below reaches it
    // just as directly.
    EXPECT_EQ(scripted.text, "Play");
    m.LocalizationLanguage(10);
    EXPECT_EQ(scripted.text, "Jugar");
}

TEST_F(Localized, TheDebugHelpersOnlyLog) {
    MakeManager();
    SceneObject& o = world.CreateObject("Debug");
    // Takes a language id, unlike the manager's SetLanguage, which takes an index. An id the table
    // knows is logged a second time by name; 9999 gets only the first record.
    o.AddComponent<SetLocalizationLanguage>().SetLanguage(10);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Trying to set language 10"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Setting language to Spanish"));
    o.GetComponent<SetLocalizationLanguage>()->SetLanguage(9999);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Trying to set language 9999"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Setting language to 9999"));
    const std::string list = ActionChangeLanguageToSystemLanguage::CultureList();
    // The line breaks on both sides demand a whole line, so a regional entry that merely begins
    // with "Spanish" does not pass.
    EXPECT_NE(list.find("\nSpanish  10\n"), std::string::npos);
    EXPECT_NE(list.find("English (United States)  1033"), std::string::npos);
}

}  // namespace
}  // namespace breakroom::game
