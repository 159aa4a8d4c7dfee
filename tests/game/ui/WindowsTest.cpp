// Windows on their own (the callback slot, plain and animated opening and closing with the
// presentation), the window manager's registry and ActionWindow.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui/ContentKinds.h"
#include "game/ui/windows/ActionWindow.h"
#include "game/ui/windows/WindowBaseAnimated.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/WindowPresentation.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/vscript/ActionList.h"

namespace breakroom::game {

// Windows of a test's own, recording what ran in order.
class RecordingWindow : public WindowBase {
public:
    // May stay null: tests that only look at whether a window is open don't set it, and Closed
    // then records nothing.
    std::vector<std::string>* calls = nullptr;
    void Closed() override {
        if (calls)
            calls->push_back("Closed");
    }
};
// Adds nothing but its type, which gives the manager a second class to register and the lookups
// one that may be missing.
class OtherWindow : public WindowBase {};
class AnimatedWindow : public WindowBaseAnimated {
public:
    int closedCount = 0;
    void Closed() override {
        // The base runs first, since it puts the panel's scale back to 1, and the count goes up
        // only once that is done.
        WindowBaseAnimated::Closed();
        ++closedCount;
    }
};

namespace {

using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::SceneObject;
using platform::engine::World;
using platform::ui::CanvasGroup;

class WindowsTest : public ::testing::Test {
protected:
    World world;
    LogCapture log{world.log};

    template <class T>
    T& MakeWindow(const std::string& name, bool active = true) {
        SceneObject& o = world.CreateUIObject(name);
        // Set before the components are added, so a window made with active = false has never been
        // active when the manager finds it.
        o.SetActive(active);
        o.AddComponent<CanvasGroup>();
        return o.AddComponent<T>();
    }
    AnimatedWindow& MakeAnimated(const std::string& name, bool withPresentation = true) {
        SceneObject& o = world.CreateUIObject(name);
        // Starts hidden. Open does nothing on a window that is already showing, so with a visible
        // group the first Open would have no effect.
        o.AddComponent<CanvasGroup>().alpha = 0;
        auto& w = o.AddComponent<AnimatedWindow>();
        w.windowPanel = &world.CreateUIObject("Panel", &o);
        if (withPresentation)
            o.AddComponent<WindowPresentation>();
        return w;
    }
    // Activating the object registers the windows and opens the initial one at once, without a
    // frame. Every window must therefore exist before this call, and the name has to be set while
    // the object is still inactive.
    WindowManager& MakeManager(std::string initial) {
        SceneObject& o = world.CreateObject("Windows");
        o.SetActive(false);
        auto& m = o.AddComponent<WindowManager>();
        m._initialWindow = std::move(initial);
        o.SetActive(true);
        return m;
    }
    // Dereferences without a check; both makers add a CanvasGroup, so a window from either has
    // one.
    static CanvasGroup& GroupOf(WindowBase& w) { return *w.Group(); }
    void Frames(int n) { world.StepFrames(n, 1.0f / 60); }
};

TEST_F(WindowsTest, TheOneCallbackSlotIsConsumedByWhicheverTransitionEndsFirst) {
    std::vector<std::string> calls;
    auto& w = MakeWindow<RecordingWindow>("W");
    w.calls = &calls;
    w.SetOnComplete([&] { calls.push_back("first"); });
    w.SetOnComplete([&] { calls.push_back("second"); });  // replaces
    // The callback runs, yet "Closed" is missing from the record: CloseImmediate doesn't go
    // through Closed, while the Close below does, and does so before its callback.
    w.CloseImmediate();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"})) << "runs although it closed";
    w.Open();
    EXPECT_TRUE(w.IsOpen());
    EXPECT_EQ(calls.size(), 1u) << "nothing pending any more";
    w.SetOnComplete([&] { calls.push_back("callback"); });
    w.Close();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "Closed", "callback"}));
    const CanvasGroup& g = GroupOf(w);
    EXPECT_EQ(g.alpha, 0);
    EXPECT_FALSE(g.interactable);
    EXPECT_FALSE(g.blocksRaycasts);
}

TEST_F(WindowsTest, AnimatedWindowOpensAndClosesThroughItsPresentation) {
    AnimatedWindow& w = MakeAnimated("Popup");
    int done = 0;
    w.SetOnComplete([&] { ++done; });
    w.Open();
    CanvasGroup& g = GroupOf(w);
    EXPECT_EQ(g.alpha, 1);
    EXPECT_FALSE(w.windowPanel->transform().localScale().x == 1.0f) << "grows from small";
    EXPECT_EQ(done, 0) << "the callback waits for the end of opening";
    w.Open();  // already showing: nothing
    // Half a second, long enough for the opening to end. A count of one also shows that the second
    // Open didn't start the transition again.
    Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.IsOpen());
    EXPECT_FLOAT_EQ(w.windowPanel->transform().localScale().x, 1.0f);

    w.Close();
    EXPECT_FALSE(g.interactable);
    EXPECT_EQ(g.alpha, 1) << "visible and blocking until the presentation hides it";
    EXPECT_TRUE(g.blocksRaycasts);
    // Two frames in, the panel is already shrinking while the group is still visible; the twenty
    // that follow take the closing to its end.
    Frames(2);
    EXPECT_GT(g.alpha, 0);
    EXPECT_LT(w.windowPanel->transform().localScale().x, 1.0f);
    Frames(20);
    EXPECT_EQ(g.alpha, 0);
    EXPECT_FALSE(g.blocksRaycasts);
    EXPECT_EQ(w.closedCount, 1);
    EXPECT_FLOAT_EQ(w.windowPanel->transform().localScale().x, 1.0f) << "Closed resets it";
}

TEST_F(WindowsTest, ClosingEndsEvenWhenItsTweensAreKilled) {
    AnimatedWindow& w = MakeAnimated("Popup");
    w.Open();
    Frames(30);
    w.Close();
    Frames(2);
    // Takes away the tweens that closing was waiting for. The window has to notice on the next
    // frame and finish by itself, otherwise it would stay visible and keep blocking input.
    world.Service<platform::tween::TweenRunner>().KillAll();
    Frames(1);
    EXPECT_EQ(GroupOf(w).alpha, 0);
    EXPECT_FALSE(GroupOf(w).blocksRaycasts);
    EXPECT_EQ(w.closedCount, 1);
    // More frames, so that a second finish coming late would show in the count.
    Frames(5);
    EXPECT_EQ(w.closedCount, 1) << "once";
    w.Open();
    EXPECT_EQ(GroupOf(w).alpha, 1) << "opens again from 0";
}

// No frames are stepped: with no presentation to wait for, both transitions and the callback
// finish inside the calls.
TEST_F(WindowsTest, AnimatedWindowWithoutPresentationOpensAndClosesAtOnce) {
    AnimatedWindow& w = MakeAnimated("Bare", /*withPresentation=*/false);
    int done = 0;
    w.SetOnComplete([&] { ++done; });
    w.Open();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.IsOpen());
    w.Close();
    EXPECT_EQ(GroupOf(w).alpha, 0);
    EXPECT_EQ(w.closedCount, 1);
}

TEST_F(WindowsTest, ManagerRegistersEveryWindowOnceAndOpensTheInitialOne) {
    // Created before the twin of the same class; the first of the two is the one that stays
    // registered.
    auto& first = MakeWindow<RecordingWindow>("First");
    auto& hidden = MakeWindow<OtherWindow>("Hidden", /*active=*/false);
    auto& twin = MakeWindow<RecordingWindow>("Twin");
    std::vector<std::string> order;
    // Records whether the initial window was already open when the event fired. The plain "loaded"
    // expected below means listeners run before the manager opens anything.
    WindowManager::OnWindowsLoaded.Add(
        [&] { order.push_back(hidden.IsOpen() ? "loaded after open" : "loaded"); });
    EXPECT_FALSE(WindowManager::IsReady());
    MakeManager("OtherWindow");
    EXPECT_TRUE(WindowManager::IsReady());
    EXPECT_EQ(order, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(hidden.gameObject().activeSelf()) << "Initialize activates it";
    EXPECT_TRUE(hidden.IsOpen()) << "the initial window";
    EXPECT_FALSE(first.IsOpen());
    EXPECT_FALSE(twin.IsOpen()) << "the left-out twin is hidden too";
    // Three windows but two classes, and the registry holds one window per class.
    ASSERT_EQ(WindowManager::Instance()->windowsDictionary().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "two windows of class RecordingWindow: 'First' is "
                             "registered, 'Twin' is left out"));

    EXPECT_EQ(WindowManager::GetWindow("RecordingWindow"), &first);
    EXPECT_EQ(WindowManager::GetWindow("recordingwindow"), nullptr) << "case-sensitive";
    EXPECT_EQ(WindowManager::Open("Nothing"), nullptr);
    EXPECT_EQ(WindowManager::GetWindow<OtherWindow>(), &hidden);
    EXPECT_EQ(WindowManager::Open<RecordingWindow>(), &first);
    EXPECT_TRUE(first.IsOpen());
    EXPECT_EQ(WindowManager::Close("RecordingWindow"), &first);
    EXPECT_FALSE(first.IsOpen());
    WindowManager::CloseAllWindows();
    EXPECT_FALSE(hidden.IsOpen());
}

TEST_F(WindowsTest, LookupOfAnUnregisteredClassFallsBackToTheFirstOnlyWhenItFits) {
    auto& first = MakeWindow<RecordingWindow>("First");
    MakeManager("WindowMainMenu");  // names nothing: nothing opens, still ready
    EXPECT_TRUE(WindowManager::IsReady());
    EXPECT_FALSE(first.IsOpen());
    // The lookup by type returns a plain WindowBase, so the first window is handed back even
    // though it is of another class.
    EXPECT_EQ(WindowManager::GetWindow(typeid(OtherWindow)), &first);
    // WindowBase itself isn't registered either, but the fallback is a WindowBase, so the cast
    // succeeds. For OtherWindow below it fails, which gives null and the logged error.
    EXPECT_EQ(WindowManager::GetWindow<WindowBase>(), &first);
    EXPECT_EQ(WindowManager::GetWindow<OtherWindow>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "invalid cast"));
}

TEST_F(WindowsTest, ActionWindowOpensClosesAndRefusesOtherValues) {
    auto& w = MakeWindow<RecordingWindow>("W");
    MakeManager("");
    // Executes the action directly with a null host and an empty list, so no ActionList::Run is
    // involved.
    auto run = [&](ActionWindow::Type type) {
        ActionWindow a;
        a.action = type;
        a.windowName = "RecordingWindow";
        platform::vscript::ActionList list;
        return a.InstantExecute(nullptr, list, 0);
    };
    EXPECT_TRUE(run(ActionWindow::Type::Open));
    EXPECT_TRUE(w.IsOpen());
    EXPECT_TRUE(run(ActionWindow::Type::Close));
    EXPECT_FALSE(w.IsOpen());
    // Only reopens the window, so that CloseAll has something to close.
    run(ActionWindow::Type::Open);
    EXPECT_TRUE(run(ActionWindow::Type::CloseAll));
    EXPECT_FALSE(w.IsOpen());
    // 3 matches none of the actions, and such a value must throw, not be passed over silently.
    EXPECT_THROW(run(static_cast<ActionWindow::Type>(3)), std::out_of_range);
}

}  // namespace
}  // namespace breakroom::game
