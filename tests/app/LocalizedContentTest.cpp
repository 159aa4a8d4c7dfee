// The game's texts come from the localization table: the menu switches language at once with
// its language button, and every scene shows its localized texts in Spanish from the first
// frame when Spanish is the stored language.

#include <gtest/gtest.h>

#include <string>

#include "app/GameWorld.h"
#include "game/foundation/CompositeFormat.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedElement.h"
#include "game/ui/popup/GamePopups.h"
#include "platform/store/Settings.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UISystem.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using namespace platform;

// Checks shown texts against the localization table, first by clicking the menu's language button
// and then by loading scenes with Spanish already stored. SetUp stores language 9, so a test
// starts in English unless it writes another value before loading a scene. TextAt and Click both
// look up paths below the object named Canvas, so a scene that has one must be loaded before they
// are used.
struct LocalizedContent : testing::GameWorldTest {
    void SetUp() override {
        testing::GameWorldTest::SetUp();
        auto& settings = store::Settings::Of(*world);
        settings.SetInt(game::GamePopups::kWelcomeShownKey, 1);  // nothing covers the menu
        settings.SetInt(game::LocalizationManager::kUserLanguageKey, 9);
    }
    // A missing canvas, object or text gives a marker string with the path instead of a null
    // access, so the failed comparison itself says what was not found.
    std::string TextAt(const char* path) {
        engine::SceneObject* o = world->FindObject("Canvas");
        o = o ? o->Find(path) : nullptr;
        auto* text = o ? o->GetComponent<ui::Text>() : nullptr;
        return text ? text->text : "<no text at " + std::string(path) + ">";
    }
    // A failed ASSERT in here leaves only this helper; the calling test goes on and fails at its
    // next text check.
    void Click(const char* path) {
        engine::SceneObject* o = world->FindObject("Canvas")->Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto& uiSystem = world->Service<ui::UISystem>();
        // Canvases and layouts are brought up to date before the corners are read, or the click
        // could land where the button used to be.
        uiSystem.UpdateCanvases();
        uiSystem.UpdateLayouts();
        const auto corners = ui::RectUtility::GetWorldCorners(*o->rectTransform());
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre: (0, 0) and
        // (200, 80) give (100, 40).
        world->Service<ui::UIInput>().Click(
            ui::RectUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    }
};

TEST_F(LocalizedContent, TheMenuLanguageButtonSwitchesEveryTextAtOnce) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    EXPECT_EQ(TextAt("Play/Label"), "Play");
    EXPECT_EQ(TextAt("Language/Label"), "English");
    EXPECT_EQ(TextAt("Language/Caption"), "Language");

    Click("Language");
    // No frame is stepped after the click, so the texts must change within the click itself.
    EXPECT_EQ(TextAt("Play/Label"), "Jugar");
    EXPECT_EQ(TextAt("Language/Label"), "Español");
    EXPECT_EQ(TextAt("Language/Caption"), "Idioma");
    // The choice has to reach the settings too, since that is where a scene loaded later finds its
    // language.
    EXPECT_EQ(store::Settings::Of(*world).GetInt(game::LocalizationManager::kUserLanguageKey), 10);

    Click("Language");
    EXPECT_EQ(TextAt("Play/Label"), "Play");
}

TEST_F(LocalizedContent, EverySceneShowsItsTextsInTheStoredLanguage) {
    store::Settings::Of(*world).SetInt(game::LocalizationManager::kUserLanguageKey, 10);
    for (const char* scene : {"Menu", "Dodgeball", "PaperToss", "StapleStack", "Bomb"}) {
        ASSERT_TRUE(world->scenes().LoadSceneNow(scene)) << scene;
        for (int i = 0; i < 3; ++i)
            world->Step(kFrame);
        auto* manager = game::LocalizationManager::Instance();
        ASSERT_NE(manager, nullptr) << scene << " has no LocalizationManager";
        for (auto* element : world->FindObjectsByType<game::LocalizedElement>()) {
            const std::string& tag = element->key.tagId;
            // The key is checked before the text, so a tag without an entry is reported under its
            // own name, even on elements that have no Text and are skipped below.
            EXPECT_TRUE(manager->HasLocalizedEntry(tag)) << scene << ": " << tag;
            auto* text = element->gameObject().GetComponent<ui::Text>();
            if (!text)
                continue;
            std::string expected(manager->GetLocalizedEntry(tag));
            // The table holds only the pattern for these elements, so comparing it directly would
            // fail. The variable's present value is turned into text and filled in first, and the
            // result replaces expected for the shared comparison below.
            if (auto* format = dynamic_cast<game::LocalizedElementFormat*>(element)) {
                // A format shows its text filled in with its variable's value.
                std::string filled;
                ASSERT_TRUE(game::CompositeFormat::TryFormat(
                    expected,
                    {game::FormatArgument(format->_targetVariableValue.Get(nullptr).ToText())},
                    filled))
                    << scene << ": " << tag;
                expected = filled;
            }
            EXPECT_EQ(text->text, expected) << scene << ": " << tag;
        }
    }
}

}  // namespace
}  // namespace breakroom::app
