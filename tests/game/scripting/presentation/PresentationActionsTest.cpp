// The presentation actions run through real action lists on a world stepped by hand.

#include "game/scripting/presentation/PresentationActions.h"

#include <gtest/gtest.h>

#include "game/ui/overlays/WindowMessage.h"
#include "platform/browser/UrlOpener.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/vscript/Actions.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
namespace vs = platform::vscript;

struct PresentationFixture : ::testing::Test {
    World world{WorldDesc{.consoleLog = false}};
    LogCapture log{world.log};
    vs::Actions& actions = world.CreateObject("Script").AddComponent<vs::Actions>();
    vs::ActionList& list = actions.actionsList;

    // Runs the list and steps until it ends (at most `limit` frames); the frames stepped.
    int Run(float dt = 1.0f / 60, int limit = 2000) {
        // Starts the list itself, so a test may call it again to rerun the same actions. The
        // result is 0 when the list finishes inside Execute, and the limit keeps a stuck list from
        // hanging the test.
        actions.Execute(nullptr);
        int frames = 0;
        while (list.IsRunning() && frames < limit) {
            world.Step(dt);
            ++frames;
        }
        return frames;
    }
    // An action that counts the runs that reach it.
    struct Count : vs::Action {
        // Points to a counter in the test body, which ends before the world does; it is touched
        // only when a list runs.
        int* n;
        explicit Count(int& c) : n(&c) {}
        bool InstantExecute(SceneObject*, vs::ActionList&, int) override {
            ++*n;
            return true;
        }
    };
};

TEST_F(PresentationFixture, ShadowDarkensToItsFinalColourOverRealTimeEvenWhenPaused) {
    auto& shadow = world.CreateUIObject("Label").AddComponent<platform::ui::Shadow>();
    shadow.effectColor = {1, 1, 1, 1};
    auto& action = list.Add<ActionShadowColor>();
    action.graphic = Ref<platform::ui::Shadow>(&shadow);
    // Half darkness turns the white shadow into mid grey, 0.5 in the colour channels, and leaves
    // alpha at 1.
    action.darknessPercent = 0.5f;
    action.duration = 2;
    int after = 0;
    list.Add<Count>(after);
    world.time.SetTimeScale(0);  // paused: the shadow's fade runs on real time
    actions.Execute(nullptr);
    world.StepFrames(60, 1.0f / 60);  // one second
    // Halfway through the 2 s the colour has covered half of the way from 1 to 0.5, which is 0.75.
    // The tolerance amounts to about seven frames of fading.
    EXPECT_NEAR(shadow.effectColor.r, 0.75f, 0.03f);
    EXPECT_EQ(after, 0);
    // 130 frames are about 2.17 s, safely past the end, so the final value can be compared without
    // a tolerance.
    world.StepFrames(70, 1.0f / 60);
    EXPECT_FLOAT_EQ(shadow.effectColor.r, 0.5f) << "mid grey exactly at the end";
    EXPECT_FLOAT_EQ(shadow.effectColor.a, 1.0f);
    EXPECT_EQ(after, 1) << "the list goes on once the time is up";
    EXPECT_FALSE(list.IsRunning());
}

TEST_F(PresentationFixture, ChildrenAreDestroyedOrUnparentedAndTheListGoesOn) {
    auto& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({5, 0, 0});
    for (int i = 0; i < 3; ++i)
        world.CreateObject("Child", &parent);
    auto& other = world.CreateObject("Other");
    other.transform().SetPosition({2, 1, 0});
    other.transform().SetLocalScale({2, 2, 2});
    auto& kept = world.CreateObject("Kept", &other);
    // The parent sits at (2, 1, 0) with scale 2, so this child is at 2 + 2 * 1 = 4 in x and at 1
    // in y. Once unparented, its own position and scale have to carry those numbers.
    kept.transform().SetLocalPosition({1, 0, 0});
    list.Add<ActionDestroyAllChildren>().parentTransform = Ref<SceneObject>(&parent);
    list.Add<ActionUnparentAllChildren>().parentTransform = Ref<SceneObject>(&other);
    int after = 0;
    list.Add<Count>(after);
    Run();
    world.Step(1.0f / 60);  // destroys take effect at the end of a frame
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(parent.children().empty());
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_FLOAT_EQ(kept.transform().position().x, 4.0f) << "the world placement is kept";
    EXPECT_FLOAT_EQ(kept.transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(kept.transform().localScale().x, 2.0f);
}

TEST_F(PresentationFixture, TheLensReachesItsFieldOfViewInItsDurationAndDiesWithTheCamera) {
    auto& camera = world.CreateObject("Rig").AddComponent<platform::camera::VirtualCamera>();
    camera.lens.fieldOfView = 40;
    list.Add<ActionRigLens>().cameraOffset = Ref<platform::camera::VirtualCamera>(&camera);
    // Run would step to the end at once; the lens has to be looked at halfway, so the list is
    // started here and stepped by hand.
    actions.Execute(nullptr);
    // After half a second the lens must lie between 40 and the action's default of 60. Seventy
    // frames in all, about 1.17 s, must bring it to 60 exactly.
    world.StepFrames(30, 1.0f / 60);
    EXPECT_GT(camera.lens.fieldOfView, 40);
    EXPECT_LT(camera.lens.fieldOfView, 60);
    world.StepFrames(40, 1.0f / 60);
    EXPECT_FLOAT_EQ(camera.lens.fieldOfView, 60);

    // Without a camera it returns false and the list still goes on.
    list.actions.clear();
    list.Add<ActionRigLens>();
    int after = 0;
    list.Add<Count>(after);
    Run();
    EXPECT_EQ(after, 1);
}

TEST_F(PresentationFixture, TheGestureWaitLastsTheClipOverItsSpeedAndEndsAtOnceAtSpeedZero) {
    auto& figure = world.CreateObject("Player");
    figure.SetTag("Player");
    figure.AddComponent<platform::character::CharacterAnimator>();
    auto& clip = world.resources.Add(std::make_unique<platform::character::AnimationClip>());
    clip.length = 1.5f;
    auto& gesture = list.Add<ActionRandomCharacterGesture>();
    // A list with one entry makes the random pick certain, so the length of the wait is known.
    gesture.clip = {Ref<platform::character::AnimationClip>(&clip)};
    gesture.speed = 0.5f;
    gesture.waitTillComplete = true;
    const float dt = 0.125f;  // exact in binary
    const int frames = Run(dt);
    // 1.5 s at speed 0.5 is 3 s, or 24 steps of 0.125 s. Two steps of tolerance leave room for the
    // frames in which the wait starts and ends.
    EXPECT_NEAR(frames * dt, 3.0f, 2 * dt) << "1.5 s of clip at half speed";

    // Length divided by speed has no finite result at 0, so the action must not wait for
    // completion at all.
    gesture.speed = 0.0f;
    EXPECT_LE(Run(dt), 1) << "a gesture that would never end does not hold the list";
}

TEST_F(PresentationFixture, ARandomPickFromAnEmptyListPlaysNothing) {
    auto& figure = world.CreateObject("Player");
    figure.SetTag("Player");
    auto& animator = figure.AddComponent<platform::character::CharacterAnimator>();
    auto& clip = world.resources.Add(std::make_unique<platform::character::AnimationClip>());
    clip.length = 1;
    auto& change = list.Add<ActionChangeCharacterAnimationRandom>();
    change.state = ActionChangeCharacterAnimationRandom::StateInput::AnimationClip;
    // The action has two clip lists, and the chosen state reads stateClip. Filling only stateAsset
    // leaves the list that counts empty.
    change.stateAsset = {Ref<platform::character::AnimationClip>(&clip)};  // not the list read
    auto& gesture = list.Add<ActionRandomCharacterGesture>();
    gesture.waitTillComplete = true;
    int after = 0;
    list.Add<Count>(after);
    // The gesture is told to wait for completion but has no clip either, so neither action may
    // fail or hold up the list.
    EXPECT_LE(Run(), 1) << "no clip, nothing to wait for";
    EXPECT_EQ(after, 1);
    EXPECT_EQ(animator.StateClip(0), nullptr);
    EXPECT_EQ(animator.GestureClip(), nullptr);

    // With the right list filled, the same action now sets the clip, which shows that the empty
    // list was the only reason nothing played.
    change.stateClip = change.stateAsset;
    Run();
    EXPECT_EQ(animator.StateClip(0), &clip);
}

TEST_F(PresentationFixture, TextIsFormattedWithTheVariableOrShownAsItIsWhenTheFormatIsBad) {
    auto& label = world.CreateUIObject("Score").AddComponent<platform::ui::Text>();
    vs::GlobalVariables::Of(world).Set("score", 7.0f);
    auto& action = list.Add<ActionChangeTextOnTextLabel>();
    action.text = Ref<platform::ui::TextGraphic>(&label);
    action.variable = vs::VariableReference::Global("score");
    // The format pads to two digits, so 7 is shown as "07".
    action.content = "Score: {0:00}";
    Run();
    EXPECT_EQ(label.text, "Score: 07");
    // There is only one value, number 0, so {1} refers to nothing. The label then shows the format
    // text itself and the list logs an error.
    action.content = "Score: {1}";
    Run();
    EXPECT_EQ(label.text, "Score: {1}");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot format"));
}

TEST_F(PresentationFixture, TheAmbientColourIsPutBackWhenTheActionGoesOnlyIfItWasRemembered) {
    auto& settings = world.Service<platform::render::RenderSettings>();
    // Copied by value, because settings is a reference and the action changes the colour behind
    // it.
    const Color before = settings.ambientLight;
    {
        // Destroyed at the end of this block without having run. If it restored a colour
        // regardless, it would overwrite the ambient light with something it never read.
        ActionAmbientColor unused;  // never run: nothing remembered, nothing put back
    }
    EXPECT_EQ(settings.ambientLight.r, before.r);
    list.Add<ActionAmbientColor>().color = {1, 0, 0, 1};
    Run();
    EXPECT_EQ(settings.ambientLight.r, 1.0f);
    // Clearing the list destroys the action, and its destruction is what puts the remembered
    // colour back.
    list.actions.clear();
    EXPECT_FLOAT_EQ(settings.ambientLight.r, before.r);
}

TEST_F(PresentationFixture, TheMessageWindowShowsTheTextAndIsLookedUpAgainWhenGone) {
    // No window: logged, and the list goes on.
    list.Add<ActionShowAutoCloseMessage>().messageTagID = {"Hello"};
    int after = 0;
    list.Add<Count>(after);
    Run();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no message window"));

    auto& windowObject = world.CreateUIObject("Message");
    windowObject.AddComponent<platform::ui::CanvasGroup>();
    auto& label = world.CreateUIObject("Text", &windowObject).AddComponent<platform::ui::Text>();
    auto& window = windowObject.AddComponent<WindowMessage>();
    window.messageText = Ref<platform::ui::TextGraphic>(&label);
    // The same action runs again and finds the window made since, so the failed lookup of the
    // first run must not be remembered.
    Run();
    EXPECT_EQ(window.CurrentMessage(), "Hello") << "the tag itself without a localization table";

    // The window found is destroyed and another takes its place: that one is used.
    world.DestroyImmediate(windowObject);
    auto& secondObject = world.CreateUIObject("Message 2");
    secondObject.AddComponent<platform::ui::CanvasGroup>();
    auto& secondLabel =
        world.CreateUIObject("Text", &secondObject).AddComponent<platform::ui::Text>();
    auto& second = secondObject.AddComponent<WindowMessage>();
    second.messageText = Ref<platform::ui::TextGraphic>(&secondLabel);
    Run();
    // The action found the first window in an earlier run; it has to notice that this one no
    // longer exists and look for another.
    EXPECT_EQ(second.CurrentMessage(), "Hello");
}

TEST_F(PresentationFixture, ThePrivacyPageOpensItsConfiguredAddressAndOnlyWebAddressesOpen) {
    list.Add<ActionOpenPrivacyPolicy>();
    Run();
    auto& opener = world.Service<platform::browser::UrlOpener>();
    // An assertion that ends the test here, because the next line reads the first entry, which
    // does not exist if nothing was opened.
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0], PrivacyPolicyUrl());
    // Neither a file address nor text that looks like a command-line option is a web address. Both
    // are refused, and the count below shows that a refused address is not recorded as opened.
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("--help"));
    EXPECT_EQ(opener.opened().size(), 1u);
}

TEST_F(PresentationFixture, TheRatePromptIsShownOncePerKeyAndAnEmptyKeyIsOneKeyToo) {
    auto& settings = platform::store::Settings::Of(world);
    for (const char* key : {"RatedAfterLevel5", ""}) {
        // A fresh action for each key, so that what stops the second run is the stored key and not
        // something the previous action remembered.
        list.actions.clear();
        list.Add<ActionShowNativeRatePopup>().alreadyShownKey = key;
        Run();
        // The key is stored although no popup could be shown, so a failed attempt counts as shown
        // too.
        EXPECT_TRUE(settings.HasKey(key));
        // An attempt to show the prompt logs an error here, so an unchanged count after the second
        // run means that no attempt was made.
        const std::size_t errorsAfterFirst = log.Count(LogLevel::Error);  // no popup in this scene
        Run();
        EXPECT_EQ(log.Count(LogLevel::Error), errorsAfterFirst) << "the second run shows nothing";
    }
}

}  // namespace
}  // namespace breakroom::game
