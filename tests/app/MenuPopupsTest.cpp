// The popups a player meets on the real menu: the welcome on the first start and one
// announcement per newly unlocked minigame, each met once, and the popup bot that taps them
// away through the pointer feed so the autoplay can go on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/ui/popup/GamePopups.h"
#include "game/ui/popup/PopupBot.h"
#include "game/ui/popup/WindowPopup.h"
#include "game/ui/states/UIStateManager.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/store/Settings.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

struct MenuPopups : testing::GameWorldTest {
    game::WindowPopup* Popup() {
        return dynamic_cast<game::WindowPopup*>(game::WindowManager::GetWindow("WindowPopup"));
    }
    std::string Title() {
        game::WindowPopup* p = Popup();
        const auto& d = p ? p->currentPopupData() : std::nullopt;
        return d ? d->titleSettings.text.value_or("") + " / " +
                       d->bottomDescriptionSettings.text.value_or("")
                 : std::string();
    }
    // The titles shown, one by one, while the bot taps each away.
    std::vector<std::string> MeetAll() {
        std::vector<std::string> met;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            const std::string t = Title();
            if (!t.empty() && (met.empty() || met.back() != t))
                met.push_back(t);
            world->Step(kFrame);
        }
        return met;
    }
};

TEST_F(MenuPopups, TheWelcomeAndEachUnlockAreMetOnceAndTheBotPassesThem) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    ASSERT_NE(Popup(), nullptr) << "the menu holds the popup";
    EXPECT_EQ(Title(), "Welcome to Breakroom! / Quick office games. Win one to unlock the next.");
    EXPECT_TRUE(game::UIStateManager::Instance()->IsPopupOpen());

    game::PopupBot& bot = game::PopupBot::Attach(*world);
    EXPECT_EQ(MeetAll().size(), 1u);
    EXPECT_EQ(bot.taps(), 1);
    EXPECT_FALSE(game::UIStateManager::Instance()->IsPopupOpen());

    // Four levels later: both minigames unlocked since (the staple stack at 2, the dodgeball
    // at 4) are announced, one after the other; the levels that replay a minigame between
    // them announce nothing.
    game::LevelsManager::SetCurrentLevel(4);
    // The rating prompt, due by then too, has a test of its own.
    platform::store::Settings::Of(*world).SetInt("RatePromptShown", 1);
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    game::PopupBot::Attach(*world);
    world->Step(kFrame);
    EXPECT_EQ(MeetAll(), (std::vector<std::string>{
                             "New minigame unlocked! / Staple Stack is waiting in the break room.",
                             "New minigame unlocked! / Dodgeball is waiting in the break room."}));
    EXPECT_EQ(game::PopupBot::Attach(*world).taps(), 2);

    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    EXPECT_EQ(Title(), "") << "nothing new";
}

}  // namespace
}  // namespace breakroom::app
