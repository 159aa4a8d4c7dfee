// Loading scenes and templates into a world: references across the hierarchy and into
// template instances, independent instances, wired calls, the lifecycle of what is built, and
// loads that are refused without touching the loaded scene.

#include "platform/content/ContentRoundTrip.h"
#include "platform/content/JsonTemplate.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::content::testing {
namespace {

// A paddle with an inner reference (its Follower follows its own "Paddle/Grip") and a Label.
const char* kPaddle = R"({"name": "Paddle", "root": {
    "name": "Paddle", "position": [0, 1, 0],
    "components": [{"kind": "Follower", "fields": {"target": "Paddle/Grip", "offset": [0, 2, 0]}}],
    "children": [
        {"name": "Grip", "components": [{"kind": "Label", "fields": {"text": "grip"}},
                                        {"kind": "Spinner", "fields": {"speed": 10}}]}
    ]}})";

// Gives each test the Paddle template, added to the library but not yet installed. LoadScene
// installs on its way; a test that does not use it calls `library.Install()` itself before asking
// the world for a template or scene.
class SceneLoad : public ContentTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Add(FileKind::Template, "templates/Paddle.json", kPaddle)) << Errors();
    }
};

// Paths start at a root object's name, as in "Court/Player/Tag". Player refers to Referee and
// Bench, which stand later in the file, so references cannot depend on the order in which objects
// are built. Where the field wants a component, the path names the object and the field's type
// picks the component on it.
TEST_F(SceneLoad, ReferencesReachAcrossTheHierarchy) {
    ASSERT_NE(LoadScene(R"({"name": "Court", "objects": [
        {"name": "Court", "children": [
            {"name": "Player", "components": [{"kind": "Probe", "fields": {
                "target": "Bench", "peer": "Court/Referee", "label": "Court/Player/Tag"}}],
             "children": [{"name": "Tag", "components": [{"kind": "Label"}]}]},
            {"name": "Referee", "components": [{"kind": "Probe", "fields": {"target": "Court"}}]}
        ]},
        {"name": "Bench", "components": [{"kind": "Probe", "fields": {"target": "Court/Player/Tag"}}]}
    ]})"),
              nullptr)
        << Errors();
    SceneObject* court = world.FindObject("Court");
    SceneObject* player = world.FindObject("Player");
    SceneObject* referee = world.FindObject("Referee");
    SceneObject* bench = world.FindObject("Bench");
    SceneObject* tag = world.FindObject("Tag");
    auto* p = player->GetComponent<Probe>();
    EXPECT_EQ(p->target.Get(), bench);                               // to another root
    EXPECT_EQ(p->peer.Get(), referee->GetComponent<Probe>());        // to a sibling's component
    EXPECT_EQ(p->label.Get(), tag->GetComponent<Label>());           // to a child's component
    EXPECT_EQ(referee->GetComponent<Probe>()->target.Get(), court);  // up to the root
    EXPECT_EQ(bench->GetComponent<Probe>()->target.Get(), tag);      // down from another root
}

// An instance goes by the name the scene gives it, so the scene writes "Left/Grip" and
// "Right/Grip". The template's own reference still says "Paddle/Grip" and must resolve inside each
// renamed copy.
TEST_F(SceneLoad, ReferencesReachIntoTemplateInstances) {
    ASSERT_NE(LoadScene(R"({"name": "Court", "objects": [
        {"name": "Left", "template": "Paddle", "position": [-5, 0, 0]},
        {"name": "Right", "template": "Paddle", "position": [5, 0, 0]},
        {"name": "Judge", "components": [{"kind": "Probe", "fields": {
            "target": "Right/Grip", "label": "Left/Grip",
            "onPing": [{"object": "Right/Grip", "operation": "Stop"}]}}]}
    ]})"),
              nullptr)
        << Errors();
    SceneObject* left = world.FindObject("Left");
    SceneObject* right = world.FindObject("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    auto* judge = world.FindObject("Judge")->GetComponent<Probe>();
    // Find takes a path below the object it is called on, so it leaves out the "Right" that the
    // file's path begins with.
    EXPECT_EQ(judge->target.Get(), right->Find("Grip"));
    EXPECT_EQ(judge->label.Get(), left->Find("Grip")->GetComponent<Label>());
    // Each instance's own reference stays inside that instance.
    EXPECT_EQ(left->GetComponent<demo::Follower>()->target.Get(), left->Find("Grip"));
    EXPECT_EQ(right->GetComponent<demo::Follower>()->target.Get(), right->Find("Grip"));
    EXPECT_EQ(right->transform().localPosition(), (Vec3{5, 0, 0}));  // the instance's placement
    // The wired Stop names only Right's grip. Its speed drops to 0 while Left's keeps the
    // template's 10, so the two spinners share no state.
    judge->onPing.Invoke();
    EXPECT_FLOAT_EQ(right->Find("Grip")->GetComponent<demo::Spinner>()->speed, 0);
    EXPECT_FLOAT_EQ(left->Find("Grip")->GetComponent<demo::Spinner>()->speed, 10);
}

TEST_F(SceneLoad, ATemplateInstantiatedTwiceGivesIndependentCopies) {
    // No scene is loaded in this test, so the template has to be installed by hand before the
    // resources can find it.
    library.Install();
    auto* tmpl = world.resources.Load<engine::ObjectTemplate>("Paddle");
    ASSERT_NE(tmpl, nullptr);
    SceneObject* a = world.Instantiate(*tmpl);
    SceneObject* b = world.Instantiate(*tmpl);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    SceneObject* gripA = a->Find("Grip");
    SceneObject* gripB = b->Find("Grip");
    ASSERT_NE(gripA, gripB);
    EXPECT_EQ(a->GetComponent<demo::Follower>()->target.Get(), gripA);
    EXPECT_EQ(b->GetComponent<demo::Follower>()->target.Get(), gripB);
    // Changes one copy only; the other must still have the template's "grip".
    gripA->GetComponent<Label>()->text = "changed";
    EXPECT_EQ(gripB->GetComponent<Label>()->text, "grip");
    world.DestroyImmediate(*a);
    // The follower in b must not have been tied to a's grip, or destroying a would have emptied
    // it.
    EXPECT_FALSE(b->GetComponent<demo::Follower>()->target.Get() == nullptr);
    // What is left is b and its Grip. It also shows that a's child went with it, and that the
    // installed template does not itself count as objects in the world.
    EXPECT_EQ(world.ObjectCount(), 2u);
}

// One nested instance is given a name and the other is not, and the outer Probe refers into the
// named one by a path that starts at the outer root, "Table/P1/Grip".
TEST_F(SceneLoad, TemplatesNestInsideTemplates) {
    ASSERT_TRUE(Add(FileKind::Template, "templates/Table.json", R"({"name": "Table", "root": {
        "name": "Table", "children": [{"name": "P1", "template": "Paddle"}, {"template": "Paddle"}],
        "components": [{"kind": "Probe", "fields": {"target": "Table/P1/Grip"}}]}})"))
        << Errors();
    library.Install();
    SceneObject* table = world.Instantiate(*world.resources.Load<engine::ObjectTemplate>("Table"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->childCount(), 2);
    EXPECT_EQ(table->GetChild(1)->name(), "Paddle");  // an instance without a name keeps its own
    EXPECT_EQ(table->GetComponent<Probe>()->target.Get(), table->Find("P1/Grip"));
    // Compares with the JSON the library kept. The nested paddles must be written as template
    // entries again, not spelled out as objects with their components, and the unnamed one must
    // stay without a name.
    JsonDifference d =
        FirstDifference(library.FindTemplate("Table")->json, WriteTemplate("Table", *table, world));
    EXPECT_FALSE(d.differs) << d.pointer << ": " << d.left << " / " << d.right;
}

// Wires one component's events to operations of both objects and components: SetActive belongs to
// the Banner object, SetText to its Label, and Take and Ping to the probes on Echo.
TEST_F(SceneLoad, WiredCallsReachComponentsAndObjects) {
    ASSERT_NE(LoadScene(R"({"name": "W", "objects": [
        {"name": "Score", "components": [{"kind": "Counter", "fields": {"target": 2,
            "onChanged": [{"object": "Echo", "operation": "Take"}],
            "onReachedTarget": [
                {"object": "Banner", "operation": "SetActive", "argument": true},
                {"object": "Banner", "operation": "SetText", "argument": "Done!"},
                {"object": "Echo", "component": "LoudProbe", "operation": "Ping"}]}}]},
        {"name": "Echo", "components": [{"kind": "Probe"}, {"kind": "LoudProbe"}]},
        {"name": "Banner", "active": false, "components": [{"kind": "Label"}]}
    ]})"),
              nullptr)
        << Errors();
    auto* score = world.FindObject("Score")->GetComponent<demo::Counter>();
    SceneObject* echo = world.FindObject("Echo");
    // The second argument lets the search find inactive objects; Banner starts inactive.
    SceneObject* banner = world.FindObject("Banner", true);
    EXPECT_FALSE(banner->activeSelf());
    // The target is 2. The first Add takes the count to 1 and fires only `onChanged`; the second
    // takes it to 2 and fires `onChanged` again and then reaches the target. Echo's first Probe
    // thus records "Take 1" and "Take 2", and the other calls are made once.
    score->Add(1);
    score->Add(1);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(banner->GetComponent<Label>()->text, "Done!");
    // The event's own argument goes to the first Probe; "component" picks the LoudProbe.
    EXPECT_EQ(echo->GetComponent<Probe>()->calls, (std::vector<std::string>{"Take 1", "Take 2"}));
    EXPECT_EQ(echo->GetComponents<LoudProbe>().front()->calls, (std::vector<std::string>{"Ping"}));
}

TEST_F(SceneLoad, AWiredCallToADestroyedTargetIsSkipped) {
    ASSERT_NE(LoadScene(R"({"name": "W", "objects": [
        {"name": "Source", "components": [{"kind": "Probe", "fields": {
            "onPing": [{"object": "Gone", "operation": "Ping"}, {"object": "Source", "operation": "Ping"}]}}]},
        {"name": "Gone", "components": [{"kind": "Probe"}]}
    ]})"),
              nullptr);
    // Destroyed at once and not at the end of a frame, so the target is already gone when the
    // event fires.
    world.DestroyImmediate(*world.FindObject("Gone"));
    auto* source = world.FindObject("Source")->GetComponent<Probe>();
    source->onPing.Invoke();
    // One "Ping" means that the call to the missing object was passed over and the one after it in
    // the list was still made.
    EXPECT_EQ(source->calls, (std::vector<std::string>{"Ping"}));
}

TEST_F(SceneLoad, InactiveObjectsAndDisabledComponentsWaitAsTheEngineSays) {
    ASSERT_NE(LoadScene(R"({"name": "L", "objects": [
        {"name": "Off", "active": false, "children": [{"name": "Child", "components": [
            {"kind": "Probe", "fields": {"count": 1}}]}]},
        {"name": "On", "components": [{"kind": "Probe", "enabled": false, "fields": {"count": 2}}]}
    ]})"),
              nullptr);
    // The child is active itself but sits under an inactive parent, so a plain search would not
    // reach it.
    auto* hidden = world.FindObject("Child", true)->GetComponent<Probe>();
    auto* disabled = world.FindObject("On")->GetComponent<Probe>();
    EXPECT_EQ(hidden->countAtAwake, -1);   // its object is inactive: no Awake yet
    EXPECT_EQ(disabled->countAtAwake, 2);  // Awake runs for a disabled component
    EXPECT_FALSE(disabled->enabled());
    // Switching the parent on is enough to run Awake on the child, and by then its fields have
    // long been set: it sees the 1 from the file, not the default 0.
    world.FindObject("Off", true)->SetActive(true);
    EXPECT_EQ(hidden->countAtAwake, 1);
}

// Follows a chain made only of content: the countdown ends, its event calls Execute on the action
// list, and the list writes a message and activates Door.
TEST_F(SceneLoad, ActionListsRunFromContent) {
    ASSERT_NE(LoadScene(R"({"name": "S", "objects": [
        {"name": "Door", "active": false},
        {"name": "Script", "components": [{"kind": "Actions", "fields": {"actionsList": [
            {"kind": "ActionLogMessage", "message": "opening"},
            {"kind": "ActionSetObjectActive", "object": "Door"}]}}]},
        {"name": "Timer", "components": [{"kind": "Countdown", "fields": {"seconds": 0.5,
            "onFinished": [{"object": "Script", "operation": "Execute"}]}}]}
    ]})"),
              nullptr)
        << Errors();
    // Ten frames of 1/60 s are about 0.17 s, short of the 0.5 s countdown, so Door must still be
    // inactive. Thirty more make about 0.67 s, well past it, which keeps rounding of the frame
    // times from deciding the result.
    world.StepFrames(10, 1.0f / 60);
    EXPECT_FALSE(world.FindObject("Door", true)->activeSelf());
    world.StepFrames(30, 1.0f / 60);
    EXPECT_TRUE(world.FindObject("Door", true)->activeSelf());
    // The log line has the name of the object that holds the list in front of the message.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Script: opening"));
}

// The chain runs from Switch to Check, whose clause compares Count with 5, then to the actions of
// On, which activate Lamp. The counter holds exactly 5, so the case also shows that "at least"
// includes the value itself.
TEST_F(SceneLoad, TriggersRunTheirRunnables) {
    ASSERT_NE(LoadScene(R"({"name": "S", "objects": [
        {"name": "Lamp", "active": false},
        {"name": "On", "components": [{"kind": "Actions", "fields": {"actionsList": [
            {"kind": "ActionSetObjectActive", "object": "Lamp"}]}}]},
        {"name": "Count", "components": [{"kind": "Counter", "fields": {"count": 5}}]},
        {"name": "Check", "components": [{"kind": "Conditions", "fields": {
            "clauses": [{"conditions": [{"kind": "ConditionCounterAtLeast", "counter": "Count", "value": 5}],
                         "actions": "On"}]}}]},
        {"name": "Switch", "components": [{"kind": "TestTrigger", "fields": {"actions": ["Check"]}}]}
    ]})"),
              nullptr)
        << Errors();
    // Runs the whole chain within this call: no frame is stepped before Lamp is checked.
    world.FindObject("Switch")->GetComponent<TestTrigger>()->Execute(nullptr);
    EXPECT_TRUE(world.FindObject("Lamp", true)->activeSelf());
    // The trigger kind was made known to the scripting layer too.
    EXPECT_NE(vscript::KindRegistry::Of(world).Find("TestTrigger"), nullptr);
}

TEST_F(SceneLoad, DataAssetsReferToEachOtherAndToTemplates) {
    // Checked together (a folder), two assets may name each other.
    TempFolder folder;
    // Earth and Moon name each other, so whichever was added first on its own would refer to an
    // asset not there yet. Earth also names Paddle, which is not in this folder but was added in
    // SetUp.
    folder.Write(
        "assets/Earth.json",
        R"({"kind": "Tuning", "name": "Earth", "fields": {"fallback": "Moon", "prefab": "Paddle"}})");
    folder.Write(
        "assets/Moon.json",
        R"({"kind": "Tuning", "name": "Moon", "fields": {"gravity": 1.62, "fallback": "Earth", "levels": [1, 2]}})");
    ASSERT_TRUE(library.LoadFolder(folder.Path(), report)) << Errors();
    library.Install();
    auto* earth = world.resources.Load<Tuning>("Earth");
    auto* moon = world.resources.Load<Tuning>("Moon");
    ASSERT_NE(earth, nullptr);
    ASSERT_NE(moon, nullptr);
    // The two hold references to each other, so a load that followed a reference by building its
    // target in full would never end.
    EXPECT_EQ(earth->fallback.Get(), moon);
    EXPECT_EQ(moon->fallback.Get(), earth);
    EXPECT_EQ(earth->prefab.Get(), world.resources.Load<engine::ObjectTemplate>("Paddle"));
    EXPECT_FLOAT_EQ(earth->gravity, 9.81f);  // left out: the kind's default
    // References are written by name, which is why a pair that refers to itself in a circle can
    // still be written.
    EXPECT_TRUE(SameDocument(WriteDataAsset(*moon, world), library.FindDataAsset("Moon")->json));
}

TEST_F(SceneLoad, ARefusedSceneLeavesTheLoadedSceneAsItIs) {
    ASSERT_NE(LoadScene(R"({"name": "Menu", "objects": [{"name": "Title"}]})"), nullptr);
    // A bad file is never registered: loading it is refused by name.
    EXPECT_FALSE(Add(FileKind::Scene, "scenes/Broken.json",
                     R"({"name": "Broken", "objects": [{"name": "X", "layer": 99}]})"));
    // Installing after a refusal works as usual; the refused scene is just not among those
    // installed.
    library.Install();
    EXPECT_FALSE(world.scenes().LoadSceneNow("Broken"));
    // A failed load must leave the current scene in place: both its name and its object are still
    // there.
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_NE(world.FindObject("Title"), nullptr);
}

TEST_F(SceneLoad, ASceneWhoseResourceWentMissingIsNotLoaded) {
    // Accepted because Paddle is in the library at this point. The reference becomes a problem
    // only later, after the content check has been passed.
    ASSERT_TRUE(Add(FileKind::Scene, "scenes/Game.json", R"({"name": "Game", "objects": [
        {"name": "Spawner", "components": [{"kind": "Probe", "fields": {"prefab": "Paddle"}}]}]})"))
        << Errors();
    // Installs both scenes, since LoadScene installs what the library holds, and then loads Menu,
    // the scene that has to survive.
    ASSERT_NE(LoadScene(R"({"name": "Menu", "objects": [{"name": "Title"}]})"), nullptr);
    // Takes the template out of the world's resources after installation, so only a second look at
    // the time of loading can notice that it is gone.
    world.resources.Remove(*world.resources.Load<engine::ObjectTemplate>("Paddle"));
    // The load has to find this out before it takes down Menu. Unlike an unchecked picture, which
    // is left empty with a warning, a missing template stops the load with an error.
    EXPECT_FALSE(world.scenes().LoadSceneNow("Game"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "scenes/Game.json: the ObjectTemplate \"Paddle\" it names is not "
                                 "among the resources"));
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_NE(world.FindObject("Title"), nullptr);
}

TEST_F(SceneLoad, ScenesLoadThroughTheQueueAtFrameBoundaries) {
    ASSERT_TRUE(Add(
        FileKind::Scene, "scenes/A.json",
        R"({"name": "A", "objects": [{"name": "Spin", "components": [{"kind": "Spinner"}]}]})"));
    library.Install();
    // True means only that the request was accepted; the scene is looked for after the next Step.
    ASSERT_TRUE(world.scenes().LoadScene("A"));
    world.Step(1.0f / 60);
    EXPECT_EQ(world.scenes().activeSceneName(), "A");
    EXPECT_NE(world.FindObject("Spin"), nullptr);
}

// The entries hold only what belongs to the instance: a name, a placement, the active flag. The
// write-back must give just these, without the template's children and components, and no name for
// the second, which kept the template's.
TEST_F(SceneLoad, InstancesAreWrittenBackAsTemplateReferences) {
    const char* text = R"({"name": "Court", "objects": [
        {"name": "Left", "template": "Paddle", "position": [-5, 0, 0]},
        {"template": "Paddle", "rotation": [0, 90, 0], "active": false}
    ]})";
    engine::Scene* scene = LoadScene(text);
    ASSERT_NE(scene, nullptr) << Errors();
    JsonDifference d = FirstDifference(ParseText(text), WriteScene(*scene, world));
    EXPECT_FALSE(d.differs) << d.pointer << ": " << d.left << " / " << d.right;
    // A placement changed at run time is written as the instance's own.
    world.FindObject("Left")->transform().SetLocalPosition({1, 2, 3});
    // Written from the live scene, so the new position replaces the [-5, 0, 0] that was loaded.
    Json again = WriteScene(*scene, world);
    EXPECT_EQ(again["objects"][0]["position"], ParseText("[1, 2, 3]"));
}

}  // namespace
}  // namespace breakroom::platform::content::testing
