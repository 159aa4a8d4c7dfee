// The popup's flow: requests shown at once or queued by priority, duplicates dropped, the
// 2-second check after the interface is all closed, and the popup without a state manager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/PopupFixture.h"

namespace breakroom::game::testing {
namespace {

// Runs with a state manager holding both states, the fixture's default.
class PopupTest : public ::testing::Test, protected PopupFixture {};

// A lower priority number comes out first and equal numbers keep their order of arrival: 5, 0, 5
// goes in and zero, five a, five b comes out. One close releases one record.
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
        // Half a second finishes the closing, so the state is back to all closed while the
        // 2-second check is still counting.
        Frames(30);
        EXPECT_EQ(Showing(), "(none)") << "closed, waiting for the check";
        EXPECT_FALSE(states->IsPopupOpen());
        // Another 125 frames are about 2.08 s, enough for the check started during the previous 30
        // frames to run and show the next record.
        Frames(125);
        shown.push_back(Showing());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"zero", "five a", "five b"}));
    EXPECT_EQ(popup->popupQueue().Count(), 0);
}

// Each case changes a copy of a queued record in one way: the changes that only touch what the
// popup does, not what it shows, make a duplicate that is dropped.
TEST_F(PopupTest, DuplicatesOfAQueuedRecordAreDroppedEvenWithOtherCallbacks) {
    // Something must be on screen, or the first queued record would be shown at once and never
    // reach the queue.
    popup->Init(Data("on screen"));
    SceneObject& extra = world.CreateUIObject("Extra", canvas);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture; the extra object is handed in as
        // an argument instead.
        void (*change)(PopupData&, SceneObject&);
        bool dropped;
    };
    const Case cases[] = {
        {"the same record", [](PopupData&, SceneObject&) {}, true},
        {"a button's callbacks",
         [](PopupData& d, SceneObject&) {
             d.button1Settings.action = [] {};
             d.button2Settings.UpdateInteractable = [] { return false; };
             d.button3Settings.soundAction = nullptr;
         },
         true},
        {"the close button's action",
         [](PopupData& d, SceneObject&) { d.closeButtonAction = [] {}; }, true},
        {"added content and its placement",
         [](PopupData& d, SceneObject& e) {
             d.additionalContent = {&e};
             d.additionalContentPlacement = AdditionalContentPlacement::Middle;
         },
         true},
        {"another title", [](PopupData& d, SceneObject&) { d.titleSettings.text = "other"; },
         false},
        {"another button label", [](PopupData& d, SceneObject&) { d.button1Settings.text = "Yes"; },
         false},
        {"another priority", [](PopupData& d, SceneObject&) { d.priority = 3; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PopupData queued = Data("queued", 1);
        // Adds the record in the first case and is itself dropped as a duplicate in later ones.
        // The count is therefore taken after this call, and no frames run, so nothing leaves the
        // queue between cases.
        popup->Init(queued);
        const int before = popup->popupQueue().Count();
        PopupData copy = queued;
        c.change(copy, extra);
        EXPECT_EQ(copy == queued, c.dropped);
        // Equal records must hash alike. Unequal ones are not checked, since different records may
        // share a hash.
        if (c.dropped) {
            EXPECT_EQ(copy.GetHashCode(), queued.GetHashCode());
        }
        popup->Init(copy);
        // The count stays at 1 through the four dropped cases, then grows to 2, 3 and 4.
        EXPECT_EQ(popup->popupQueue().Count(), before + (c.dropped ? 0 : 1));
    }
}

// The extreme pairs catch a comparison done by subtraction: INT32_MIN - 1 doesn't fit in 32 bits
// and could come out positive, although INT32_MIN is the smaller value.
TEST(PopupDataTest, OrderIsThreeWayAndTheHashFollowsEquality) {
    struct Case {
        std::int32_t a, b;
        int sign;
    };
    for (Case c : {Case{0, 5, -1}, Case{5, 5, 0}, Case{INT32_MAX, INT32_MIN, 1},
                   Case{INT32_MIN, INT32_MAX, -1}, Case{INT32_MIN, 1, -1}}) {
        PopupData a, b;
        a.priority = c.a;
        b.priority = c.b;
        const int r = a.CompareTo(b);
        // Reduces the result to -1, 0 or 1, so CompareTo is free to return any number of the right
        // sign.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    PopupData zero, minusZero;
    zero.elementsSpacing = 0.0f;
    // -0.0f equals 0.0f but has different bits, so a hash taken over the raw bits would break the
    // rule that equal records hash alike.
    minusZero.elementsSpacing = -0.0f;
    minusZero.imageSettings.imagePivot = {-0.0f, 0.5f};
    zero.imageSettings.imagePivot = {0.0f, 0.5f};
    EXPECT_EQ(zero, minusZero);
    EXPECT_EQ(zero.GetHashCode(), minusZero.GetHashCode());
    PopupData other = zero;
    other.titleSettings.text.reset();
    EXPECT_NE(other, PopupData("", ""));  // absent text differs from an empty one
}

TEST_F(PopupTest, ARecordEqualToTheOneOnScreenIsDroppedAlsoWhileItCloses) {
    popup->Init(Data("a"));
    popup->Init(Data("b"));
    popup->Init(Data("a"));
    EXPECT_EQ(popup->popupQueue().Count(), 1) << "the one on screen";
    popup->Close();
    // Three frames are 0.05 s, too short for the closing to end, so "a" still counts as the record
    // on screen.
    Frames(3);
    popup->Init(Data("a"));
    EXPECT_EQ(popup->popupQueue().Count(), 1) << "still on screen while closing";
    AllClosedWait();
    EXPECT_EQ(Showing(), "b") << "came from the queue";
    // A record taken from the queue is compared in the same way as one that was shown directly.
    popup->Init(Data("b"));
    EXPECT_EQ(popup->popupQueue().Count(), 0) << "equal to the record from the queue";
}

// The new request goes ahead of the queued one because the state is already all closed. The queued
// record is not lost; it gets its turn after the next close.
TEST_F(PopupTest, ARequestDuringTheWaitAfterACloseShowsAtOnce) {
    popup->Init(Data("first"));
    popup->Init(Data("waiting"));
    popup->Close();
    Frames(30);  // closed; the 2-second check is pending
    ASSERT_EQ(popup->PendingChecks(), 1);
    popup->Init(Data("now"));
    EXPECT_EQ(Showing(), "now");
    // 120 frames are 2 s, which together with the time already waited takes the pending check past
    // its due moment.
    Frames(120);  // the check finds the screen taken and leaves the queue alone
    EXPECT_EQ(Showing(), "now");
    EXPECT_EQ(popup->popupQueue().Count(), 1);
    popup->Close();
    AllClosedWait();
    EXPECT_EQ(Showing(), "waiting");
}

TEST_F(PopupTest, CloseButtonClosesUnlessHiddenOrGivenItsOwnAction) {
    PopupData d = Data("x");
    d.showCloseButton = false;
    popup->Init(d);
    EXPECT_FALSE(popup->closeButton->gameObject().activeSelf());
    // Hiding the button takes away the user's way to close, but Close() called from code still
    // works.
    popup->Close();
    AllClosedWait();
    popup->Init(Data("y"));
    // Gives the popup half a second to open before its button is pressed; the press has to be
    // accepted for the checks below to mean something.
    Frames(30);
    ASSERT_TRUE(popup->closeButton->gameObject().activeSelf());
    ASSERT_TRUE(popup->closeButton->Press());
    Frames(30);
    EXPECT_EQ(Showing(), "(none)");
    EXPECT_FALSE(states->IsPopupOpen());

    int own = 0;
    PopupData z = Data("z");
    z.closeButtonAction = [&] { ++own; };
    AllClosedWait();
    popup->Init(z);
    Frames(30);
    ASSERT_TRUE(popup->closeButton->Press());
    EXPECT_EQ(own, 1);
    EXPECT_EQ(Showing(), "z") << "its own action replaces closing";
}

// Top gives index 0, Bottom comes after the two children already there, and Middle gives 0 in an
// empty group and 3 in a group of four.
TEST_F(PopupTest, AddedContentIsPlacedOnceAndGoesBackToALiveParentOnly) {
    struct Case {
        AdditionalContentPlacement placement;
        int extraChildren;  // put into the layout group first
        int index;          // where the element ends up
    };
    for (Case c : {Case{AdditionalContentPlacement::Top, 0, 0},
                   Case{AdditionalContentPlacement::Bottom, 2, 2},
                   Case{AdditionalContentPlacement::Middle, 0, 0},
                   Case{AdditionalContentPlacement::Middle, 4, 3}}) {
        SCOPED_TRACE(c.index);
        SceneObject& group = world.CreateUIObject("Group", canvas);
        group.AddComponent<platform::ui::VerticalLayoutGroup>();
        for (int i = 0; i < c.extraChildren; ++i)
            world.CreateUIObject("Child", &group);
        // Swaps in a fresh group for the case, because the popup's own window already has children
        // that would change the expected indexes.
        popup->windowVerticalLayoutGroup = group.GetComponent<platform::ui::VerticalLayoutGroup>();
        SceneObject& home = world.CreateUIObject("Home", canvas);
        SceneObject& element = world.CreateUIObject("Element", &home);
        popup->AddContent(element, c.placement);
        popup->AddContent(element, c.placement);  // once
        EXPECT_EQ(group.childCount(), c.extraChildren + 1);
        EXPECT_EQ(element.GetSiblingIndex(), c.index);
        popup->RemoveAllAddedContent();
        EXPECT_EQ(element.parent(), &home);
    }

    // A former parent that is gone: the element leaves the popup's layout hidden.
    SceneObject& home = world.CreateUIObject("Gone", canvas);
    SceneObject& element = world.CreateUIObject("Orphan", &home);
    PopupData d = Data("content");
    d.additionalContent = {&element, &element};
    popup->Init(d);
    EXPECT_EQ(popup->addedContent().size(), 1u) << "given twice, added once";
    world.Destroy(home);
    // A frame passes so that the parent is really gone before the popup closes and tries to give
    // the element back.
    Frames(1);
    popup->Close();
    Frames(30);
    EXPECT_TRUE(popup->addedContent().empty());
    EXPECT_FALSE(element.activeSelf());
}

// Opening the window without a record returns the popup but leaves both its alpha and the
// interface state alone.
TEST_F(PopupTest, OpeningThePopupThroughTheManagerShowsNothing) {
    EXPECT_EQ(WindowManager::Open<WindowPopup>(), popup);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(states->IsPopupOpen());
}

class PopupWithoutMachine : public ::testing::Test, protected PopupFixture {
protected:
    // TEST_F builds its fixture without arguments, so the variant is chosen in this constructor.
    PopupWithoutMachine() : PopupFixture(/*withStateManager=*/false) {}
};

// With no machine to allow a popup, the second "a" is still dropped as a duplicate, leaving a and
// b. An explicit check releases neither and logs nothing.
TEST_F(PopupWithoutMachine, EveryRequestWaitsInTheQueue) {
    popup->Init(Data("a"));
    popup->Init(Data("a"));
    popup->Init(Data("b"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(popup->popupQueue().Count(), 2);
    popup->CheckPendingPopups();
    EXPECT_EQ(popup->popupQueue().Count(), 2);
    EXPECT_TRUE(log.Lines().empty());
}

// The state manager exists here but has no current state, unlike the case above where there is no
// manager.
class PopupBeforeAState : public ::testing::Test, protected PopupFixture {
protected:
    PopupBeforeAState() : PopupFixture(true, /*withStates=*/false) {}
};

TEST_F(PopupBeforeAState, ARequestIsRefusedByTheMachineAndQueued) {
    // Drops the error logged during construction about the missing initial state, so the check
    // below sees what the request itself logged.
    log.Clear();
    popup->Init(Data("a"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(popup->popupQueue().Count(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "current state is null"));
}

TEST_F(PopupTest, ADestroyedPopupCancelsItsPendingCheck) {
    popup->Init(Data("a"));
    popup->Init(Data("b"));
    popup->Close();
    Frames(30);
    ASSERT_EQ(popup->PendingChecks(), 1);
    world.Destroy(popup->gameObject());
    // 200 frames are over 3 s, and "b" is still queued, so a surviving check would have had
    // something to show. The popup pointer dangles from here on and must not be used.
    Frames(200);  // the check would have run here; nothing is left to run it
    EXPECT_EQ(WindowManager::GetWindow("WindowPopup"), nullptr);
    events->RaiseEvent(std::string("OnAllUIClosed"));  // no longer subscribed
    Frames(150);
}

}  // namespace
}  // namespace breakroom::game::testing
