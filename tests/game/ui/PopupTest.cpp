// The popup's flow: requests shown at once or queued by priority, duplicates dropped, the
// 2-second check after the interface is all closed, and the popup without a state manager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/PopupFixture.h"

namespace breakroom::game::testing {
namespace {

class PopupTest : public ::testing::Test, protected PopupFixture {};

TEST_F(PopupTest, RequestsWaitByPriorityAndShowOnePerAllClosedEvent) {
    popup->Init(Data("first"));
    EXPECT_EQ(Showing(), "first");
    EXPECT_TRUE(states->IsPopupOpen());
    popup->Init(Data("five a", 5));
    popup->Init(Data("zero", 0));
    popup->Init(Data("five b", 5));
    EXPECT_EQ(popup->popupQueue().Count(), 3);

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        popup->Close();
        Frames(30);
        EXPECT_EQ(Showing(), "(none)") << "closed, waiting for the check";
        EXPECT_FALSE(states->IsPopupOpen());
        Frames(125);
        shown.push_back(Showing());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"zero", "five a", "five b"}));
    EXPECT_EQ(popup->popupQueue().Count(), 0);
}

TEST_F(PopupTest, OpeningThePopupThroughTheManagerShowsNothing) {
    EXPECT_EQ(WindowManager::Open<WindowPopup>(), popup);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(states->IsPopupOpen());
}

}  // namespace
}  // namespace breakroom::game::testing
