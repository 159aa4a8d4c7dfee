// The match's screens and the opening show on their own: heart indexes held to the three
// hearts, the start handler added per enabling, and a show of no changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/minigames/dodgeball/GameplayWindow.h"
#include "game/minigames/dodgeball/HomeWindow.h"
#include "game/minigames/dodgeball/SwapCharacterModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vscript/EventBus.h"
#include "tests/game/minigames/dodgeball/DodgeballFixture.h"

namespace breakroom::game::testing {
namespace {

using platform::ui::Button;
using platform::ui::CanvasGroup;
using platform::vscript::EventBus;

// Tests the two windows and the show without a match manager: each test puts together the objects
// it needs, calls the component directly and steps frames to let punches finish. The counter
// listens on the event bus and shows how often a tap was dispatched. Objects whose fields must be
// complete on enabling are built inactive and switched on last.
struct Counter {
    int count = 0;
    void Heard(SceneObject*) { ++count; }
};

class ScreensTest : public ::testing::Test, protected DodgeballFixture {
protected:
    GameplayWindow* screen = nullptr;

    ScreensTest() {
        SceneObject& o = world.CreateUIObject("Gameplay");
        screen = &o.AddComponent<GameplayWindow>();
        for (int i = 0; i < GameplayWindow::kHearts; ++i) {
            screen->playerLives[i] = &world.CreateUIObject("PlayerHeart", &o);
            screen->enemyLives[i] = &world.CreateUIObject("EnemyHeart", &o);
        }
    }
    // Turns a row of hearts into flags, so one comparison covers all of them and their order.
    std::vector<bool> Active(const GameplayWindow::Hearts& hearts) const {
        std::vector<bool> out;
        for (const auto& h : hearts)
            out.push_back(h->activeSelf());
        return out;
    }
};

TEST_F(ScreensTest, HeartIndexesAreHeldToTheThreeHearts) {
    struct Case {
        int num, heart;
    };
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 2}})
        EXPECT_EQ(GameplayWindow::PreProcessClamp(c.num), c.heart) << c.num;

    // Out of range on both sides: 5 is held to 2 and hides the last heart, -1 is held to 0 and
    // hides the first.
    screen->DeactivatePlayerLive(5);
    screen->DeactivateEnemyLive(-1);
    Frames(25);
    EXPECT_EQ(Active(screen->playerLives), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Active(screen->enemyLives), (std::vector<bool>{false, true, true}));
}

TEST_F(ScreensTest, HeartPunchesThenHidesAndAFourthHitPunchesTheLastAgain) {
    SceneObject& heart = *screen->playerLives[0];
    screen->DeactivatePlayerLive(0);
    // Three frames land inside the punch, when the heart is still shown but its scale has left 1.
    Frames(3);
    EXPECT_TRUE(heart.activeSelf()) << "shown while it punches";
    EXPECT_NE(heart.transform().localScale().x, 1.0f);
    Frames(25);
    EXPECT_FALSE(heart.activeSelf());
    EXPECT_FLOAT_EQ(heart.transform().localScale().x, 1.0f) << "the punch ends on its scale";
    // Index -3 is held to 0, a heart that is already hidden; it must end hidden and at scale 1
    // again.
    screen->DeactivatePlayerLive(-3);
    Frames(25);
    EXPECT_FALSE(heart.activeSelf());
    EXPECT_FLOAT_EQ(heart.transform().localScale().x, 1.0f);
}

TEST_F(ScreensTest, HomeScreenEnabledTwiceDispatchesTwicePerTap) {
    Counter heard;
    // Subscribed in lower case while the window raises "Go", so the counts also depend on names
    // matching whatever their case.
    EventBus::Of(world).Subscribe("go", EventBus::Subscriber::Bind<&Counter::Heard>(heard));
    SceneObject& o = world.CreateUIObject("Home");
    o.SetActive(false);
    auto& group = o.AddComponent<CanvasGroup>();
    auto& button = world.CreateUIObject("Start", &o).AddComponent<Button>();
    auto& home = o.AddComponent<HomeWindow>();
    home.canvasGroup = &group;
    home.button = &button;
    home.onStartGameEventID = "Go";
    o.SetActive(true);
    Frames(1);

    home.SetButtonInteractivity(false);
    EXPECT_FALSE(button.Press()) << "not while the opponent is readied";
    home.SetButtonInteractivity(true);
    ASSERT_TRUE(button.Press());
    EXPECT_EQ(heard.count, 1);

    // The first tap switched the group off; without these two lines the next press would be
    // refused.
    group.interactable = true;  // restored by scene content
    group.blocksRaycasts = true;
    home.SetEnabled(false);
    home.SetEnabled(true);
    ASSERT_TRUE(button.Press());
    // One from the first tap and two from the second: enabling adds the handler again and
    // disabling leaves the earlier one in place.
    EXPECT_EQ(heard.count, 3);
}

TEST_F(ScreensTest, ShowOfNoChangesEndsAtOnceOnTheSameModel) {
    SceneObject& o = world.CreateObject("Show");
    o.SetActive(false);
    auto& animator = o.AddComponent<character::CharacterAnimator>();
    animator.models = {&figure};
    o.AddComponent<physics3d::CharacterController>();
    auto& c = o.AddComponent<character::Character>();
    auto& swap = o.AddComponent<SwapCharacterModel>();
    swap.character = &c;
    swap.models = {&figure};
    o.SetActive(true);
    Frames(1);
    SceneObject* model = animator.model();
    int completed = 0;
    // Added before the show is run, because it completes inside the call with no frame stepped.
    swap.onCompleteRandomModelSwap.Add([&] { ++completed; });
    swap.ExecuteRandomCharacterSwap();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(animator.model(), model);

    swap.models.clear();
    // Three changes are asked for with no model to pick from, so the show must end by another way
    // than counting them down.
    swap.changeModelTimes = 3;
    swap.ExecuteRandomCharacterSwap();
    EXPECT_EQ(completed, 2) << "nothing to wear: logged, and the show still ends";
}

}  // namespace
}  // namespace breakroom::game::testing
