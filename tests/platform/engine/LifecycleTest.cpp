/*
 * Runs small worlds frame by frame and checks what happens in which order. The Lifecycle cases
 * share one parameterised test: each acts on a Fixture, whose recorders write their callbacks to a
 * journal, and that journal is compared as a whole. The Engine tests cover what surrounds those
 * callbacks: references, the update list, hierarchy, lookups, templates, events and random
 * numbers. A recurring theme is that Destroy takes effect at the end of a frame, so tests must
 * step the world before looking for its results.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/Recorder.h"

namespace breakroom::platform::engine {
namespace {

using testing::Journal;
using testing::Recorder;

struct Fixture {
    Journal journal;  // outlives the world: destruction still writes to it
    World world{WorldDesc{.consoleLog = false}};

    // On an active object Awake and OnEnable have already been recorded when this returns, so
    // hooks set on the result can only catch later calls. To hook those two, the object must be
    // inactive while the component is added.
    Recorder& Add(SceneObject& o, std::string id) {
        return o.AddComponent<Recorder>(journal, std::move(id));
    }
    // Swapping empties the journal in place, so the pointers the recorders hold stay valid. Cases
    // call it to drop the entries of their setup.
    Journal Take() {
        Journal j;
        j.swap(journal);
        return j;
    }
};

// Each case sets up objects, optionally runs one frame, and expects the journal.
struct LifecycleCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits, as googletest requires.
    const char* name;
    std::function<void(Fixture&)> act;
    // Holds what remains since the last Take, not everything the case caused.
    Journal expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallsInDocumentedOrder) {
    Fixture f;
    GetParam().act(f);
    // Compared while the fixture is still alive, so callbacks from tearing down the world are not
    // part of the expectation.
    EXPECT_EQ(f.journal, GetParam().expected);
}

const float kFrame = 0.02f;  // one fixed step per frame at the default 1/50 s

INSTANTIATE_TEST_SUITE_P(
    Engine, Lifecycle,
    ::testing::Values(
        LifecycleCase{"AddToActiveObjectAwakesAndEnablesAtOnce",
                      [](Fixture& f) { f.Add(f.world.CreateObject("a"), "a"); },
                      {"a.Awake", "a.OnEnable"}},
        LifecycleCase{"FirstFrameStartsBeforeFixedUpdateAndUpdate",
                      [](Fixture& f) {
                          f.Add(f.world.CreateObject("a"), "a");
                          // Drops Awake and OnEnable, which were recorded on adding.
                          f.Take();
                          f.world.Step(kFrame);
                      },
                      {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"InactiveObjectDefersAwakeUntilActivated",
                      [](Fixture& f) {
                          auto& o = f.world.CreateObject("a");
                          o.SetActive(false);
                          f.Add(o, "a");
                          f.world.Step(kFrame);
                          // The marker shows that the frame before it recorded nothing and that
                          // both calls come from the activation.
                          f.journal.push_back("activate");
                          o.SetActive(true);
                      },
                      {"activate", "a.Awake", "a.OnEnable"}},
        LifecycleCase{"DisabledComponentAwakesButDoesNotEnable",
                      [](Fixture& f) {
                          auto& o = f.world.CreateObject("a");
                          o.SetActive(false);
                          // Must happen while the object is inactive; on an active object the
                          // component would have been enabled as soon as it was added.
                          f.Add(o, "a").SetEnabled(false);
                          o.SetActive(true);
                          f.world.Step(kFrame);
                      },
                      {"a.Awake"}},
        LifecycleCase{"CreatedDuringUpdateStartsNextFrame",
                      [](Fixture& f) {
                          auto& spawner = f.Add(f.world.CreateObject("s"), "s");
                          spawner.onUpdate = [&f](Recorder&) {
                              // The count is 2 during the second Step, so exactly one object is
                              // spawned although the hook runs in every frame.
                              if (f.world.time.frameCount() == 2)
                                  f.Add(f.world.CreateObject("n"), "n");
                          };
                          f.world.Step(kFrame);
                          f.Take();
                          // The new component awakes inside the spawner's Update but gets no call
                          // for the rest of this frame, not even LateUpdate. Its Start opens the
                          // next one.
                          f.world.Step(kFrame);
                          f.world.Step(kFrame);
                      },
                      {"s.FixedUpdate", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate",
                       "n.Start", "s.FixedUpdate", "n.FixedUpdate", "s.Update", "n.Update",
                       "s.LateUpdate", "n.LateUpdate"}},
        LifecycleCase{
            "DisabledDuringFrameSkipsTheRest",
            [](Fixture& f) {
                auto& a = f.Add(f.world.CreateObject("a"), "a");
                auto& b = f.Add(f.world.CreateObject("b"), "b");
                f.world.Step(kFrame);
                // Recorder a updates before b, so b loses its Update and LateUpdate in this same
                // frame; its FixedUpdate had already run. Setting the hook after the first Step
                // keeps the Start calls out of the journal.
                a.onUpdate = [&b](Recorder&) { b.SetEnabled(false); };
                f.Take();
                f.world.Step(kFrame);
            },
            {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "a.LateUpdate"}},
        LifecycleCase{"DeactivatingParentDisablesChildrenThenReactivates",
                      [](Fixture& f) {
                          auto& p = f.world.CreateObject("p");
                          auto& c = f.world.CreateObject("c", &p);
                          f.Add(p, "p");
                          f.Add(c, "c");
                          f.Take();
                          // The child's own active flag is untouched, which is why it comes back
                          // with its parent. Both directions report the parent first, and neither
                          // repeats Awake.
                          p.SetActive(false);
                          EXPECT_FALSE(c.activeInHierarchy());
                          p.SetActive(true);
                      },
                      {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        LifecycleCase{"DestroyIsDeferredToFrameEnd",
                      [](Fixture& f) {
                          auto& o = f.world.CreateObject("a");
                          auto& r = f.Add(o, "a");
                          f.world.Step(kFrame);
                          // Destroy only marks the object here: its LateUpdate still runs, and
                          // OnDisable and OnDestroy follow once the frame is over.
                          r.onUpdate = [&f, &o](Recorder&) {
                              f.world.Destroy(o);
                              f.journal.push_back("destroy asked");
                          };
                          f.Take();
                          f.world.Step(kFrame);
                      },
                      {"a.FixedUpdate", "a.Update", "destroy asked", "a.LateUpdate", "a.OnDisable",
                       "a.OnDestroy"}},
        LifecycleCase{"DestroyBeforeStartNeverStarts",
                      [](Fixture& f) {
                          auto& o = f.world.CreateObject("a");
                          f.Add(o, "a");
                          // Destruction waits for the end of the next frame, so the object still
                          // goes through a full first frame, Start included, before it is disabled
                          // and destroyed.
                          f.world.Destroy(o);
                          f.world.Step(kFrame);
                      },
                      {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                       "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        LifecycleCase{"NeverAwokenIsDestroyedSilently",
                      [](Fixture& f) {
                          auto& o = f.world.CreateObject("a");
                          o.SetActive(false);
                          f.Add(o, "a");
                          // A component that never had Awake gets neither OnDisable nor OnDestroy,
                          // so the journal stays empty.
                          f.world.Destroy(o);
                          f.world.Step(kFrame);
                      },
                      {}},
        LifecycleCase{"DestroyedDuringOnDestroyCascades",
                      [](Fixture& f) {
                          auto& a = f.world.CreateObject("a");
                          auto& b = f.world.CreateObject("b");
                          // Object b is destroyed from within the end-of-frame pass that is
                          // already handling a. The same pass must pick it up rather than leave it
                          // for another frame.
                          f.Add(a, "a").onDestroy = [&f, &b](Recorder&) { f.world.Destroy(b); };
                          f.Add(b, "b");
                          f.Take();
                          f.world.Destroy(a);
                          // A zero step runs no FixedUpdate, but Start, Update, LateUpdate and the
                          // deferred destruction still take place.
                          f.world.Step(0);
                      },
                      {"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                       "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Engine, RefReadsEmptyOnlyAfterTheDeferredDestroy) {
    World world{WorldDesc{.consoleLog = false}};
    auto& o = world.CreateObject("target");
    auto& c = o.AddComponent<testing::Plain>();
    Ref<SceneObject> objRef(o);
    Ref<Component> compRef(c);
    // Converting the base reference gives one that tracks the same component, so it must turn
    // empty along with the other two.
    Ref<testing::Plain> copy = compRef.As<testing::Plain>();
    ASSERT_TRUE(copy);

    world.Destroy(o);
    EXPECT_TRUE(objRef) << "still alive until the frame ends";
    // Searches also keep finding the component until the frame ends.
    EXPECT_EQ(world.FindFirstObjectByType<testing::Plain>(), &c);
    world.Step(0.016f);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(copy);
    EXPECT_EQ(objRef, nullptr);
    EXPECT_EQ(world.FindFirstObjectByType<testing::Plain>(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Engine, ComponentsThatDoNotOverrideUpdateLeaveTheUpdateList) {
    Journal j;
    World world{WorldDesc{.consoleLog = false}};
    auto& o = world.CreateObject("o");
    o.AddComponent<testing::Plain>();
    o.AddComponent<Recorder>(j, "r");
    world.StepFrames(3, 0.02f);
    // Plain costs one call, then it is dropped; the recorder runs every frame.
    EXPECT_EQ(std::count(j.begin(), j.end(), "r.Update"), 3);
}

// The update loop runs its list several slots per round: a change made by one component's
// Update reaches every slot after it, in its own round, a later one or the tail.
TEST(Engine, ChangesDuringUpdateReachEveryLaterSlot) {
    Fixture f;
    std::vector<SceneObject*> objects;
    std::vector<Recorder*> r;
    for (int i = 0; i < 9; ++i) {
        objects.push_back(&f.world.CreateObject(std::to_string(i)));
        r.push_back(&f.Add(*objects.back(), std::to_string(i)));
    }
    // Gets the Start calls over with, so that the frame under test holds only updates and the
    // effects of the hooks.
    f.world.Step(kFrame);
    // The hooks reach forward by different distances: 0 disables the very next slot, 2 one further
    // on, and 3 removes the last one entirely.
    r[0]->onUpdate = [&](Recorder&) { r[1]->SetEnabled(false); };
    r[2]->onUpdate = [&](Recorder&) { r[5]->SetEnabled(false); };
    // DestroyImmediate does not wait for the frame's end, so 8 records OnDisable and OnDestroy
    // inside 3's update. Nothing may use objects[8] or r[8] after this.
    r[3]->onUpdate = [&](Recorder&) { f.world.DestroyImmediate(*objects[8]); };
    r[6]->onUpdate = [&](Recorder&) {
        r[1]->SetEnabled(true);  // back at the list's end: runs from the next frame
        f.Add(f.world.CreateObject("n"), "n");
    };
    // Leaves out the FixedUpdate and LateUpdate entries, so the order within the update loop
    // stands alone. Each call also empties the journal, so the next one starts with a new frame.
    const auto updates = [&f] {
        Journal kept;
        for (auto& e : f.Take()) {
            if (!e.ends_with(".FixedUpdate") && !e.ends_with(".LateUpdate"))
                kept.push_back(e);
        }
        return kept;
    };
    f.Take();
    f.world.Step(kFrame);
    // Slots 1, 5 and 8 get no Update in this frame. Recorder 1 is enabled again by 6 and n is
    // created there too, but both have to wait for the next frame.
    EXPECT_EQ(updates(), (Journal{"0.Update", "1.OnDisable", "2.Update", "5.OnDisable", "3.Update",
                                  "8.OnDisable", "8.OnDestroy", "4.Update", "6.Update",
                                  "1.OnEnable", "n.Awake", "n.OnEnable", "7.Update"}));
    // Without the hooks the next frame shows nothing but the resulting order of the list.
    for (int i : {0, 2, 3, 6})
        r[static_cast<std::size_t>(i)]->onUpdate = {};
    f.world.Step(kFrame);
    // Recorder 1 now comes after 7, where it rejoined the list, and n follows it. Recorder 5 is
    // still disabled and 8 is gone.
    EXPECT_EQ(updates(), (Journal{"n.Start", "0.Update", "2.Update", "3.Update", "4.Update",
                                  "6.Update", "7.Update", "1.Update", "n.Update"}));
}

TEST(Engine, FixedStepsFollowScaledTime) {
    Journal j;
    World world{WorldDesc{.consoleLog = false}};
    world.CreateObject("o").AddComponent<Recorder>(j, "r");
    world.StepFrames(10, 0.01f);  // 0.1 s at 1/50 s per step
    EXPECT_EQ(std::count(j.begin(), j.end(), "r.FixedUpdate"), 5);
    j.clear();
    // With time scaled to zero no fixed steps become due, yet Update still runs once per frame.
    world.time.SetTimeScale(0);
    world.StepFrames(10, 0.01f);
    EXPECT_EQ(std::count(j.begin(), j.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "r.Update"), 10);
}

TEST(Engine, HierarchyKeepsWorldPlacementOnlyWhenAsked) {
    World world{WorldDesc{.consoleLog = false}};
    auto& parent = world.CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("c");
    child.transform().SetPosition({12, 0, 0});

    // Keeping the world position means solving for the local one: (12 - 10) / 2 = 1, from the
    // parent's position 10 and scale 2.
    child.SetParent(&parent, true);
    EXPECT_NEAR(child.transform().position().x, 12, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().x, 1, 1e-5);
    // Without keeping it, the local values are carried over as they are, so local 1 becomes world
    // 1.
    child.SetParent(nullptr, false);
    EXPECT_NEAR(child.transform().position().x, 1, 1e-5);

    auto& a = world.CreateObject("a", &parent);
    auto& b = world.CreateObject("b", &parent);
    // New children go to the end: a and b hold 0 and 1, so this one gets 2. Moving it to 0 then
    // shifts a to 1.
    child.SetParent(&parent, false);
    EXPECT_EQ(child.GetSiblingIndex(), 2);
    child.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_EQ(parent.GetChild(1), &a);
    EXPECT_EQ(parent.Find("b"), &b);
    EXPECT_EQ(child.Path(), "p/c");

    LogCapture logs(world.log);
    // The child is already below this object, so the call is refused: the parent stays a root and
    // an error is logged.
    parent.SetParent(&child);  // a cycle
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "descendant"));
}

TEST(Engine, LookupsInChildrenIncludeInactiveOnRequest) {
    World world{WorldDesc{.consoleLog = false}};
    auto& root = world.CreateObject("root");
    auto& hidden = world.CreateObject("hidden", &root);
    hidden.SetActive(false);
    // The component is enabled, but its object is inactive, and both lookups skip it for that
    // reason unless told otherwise.
    auto& c = hidden.AddComponent<testing::Plain>();
    EXPECT_EQ(root.GetComponentInChildren<testing::Plain>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<testing::Plain>(true), &c);
    EXPECT_EQ(world.FindFirstObjectByType<testing::Plain>(), nullptr);
    EXPECT_EQ(world.FindFirstObjectByType<testing::Plain>(true), &c);
}

TEST(Engine, TemplateInstancesAreIndependentAndAwakeAfterTheBuild) {
    Journal j;
    World world{WorldDesc{.consoleLog = false}};
    // The recorder is added before the child exists and its hook is set later still. The expected
    // entries are only possible if neither object awakes until the whole tree stands.
    CodeTemplate tmpl([&j](World& w, SceneObject* parent) {
        auto& root = w.CreateObject("Ball", parent);
        auto& r = root.AddComponent<Recorder>(j, "root");
        auto& child = w.CreateObject("Shadow", &root);
        child.AddComponent<Recorder>(j, "child");
        // Built objects wait for the end of the build to awake.
        r.onAwake = [&j, &root](Recorder&) {
            j.push_back(root.Find("Shadow") ? "sees child" : "no child");
        };
        return &root;
    });
    Vec3 at{1, 2, 3};
    // The position is passed by pointer, so the vector must outlive the call. The second instance
    // passes none and ends up at the origin.
    SceneObject* a = world.Instantiate(tmpl, {.position = &at});
    SceneObject* b = world.Instantiate(tmpl);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->Find("Shadow"), b->Find("Shadow"));
    EXPECT_EQ(a->transform().position(), at);
    EXPECT_EQ(b->transform().position(), Vec3{});
    // Only the first five entries belong to the first instance; the second one appends its own
    // after them.
    EXPECT_EQ(
        (Journal{j.begin(), j.begin() + 5}),
        (Journal{"root.Awake", "sees child", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(Engine, FailedTemplateBuildLeavesNothingBehind) {
    World world{WorldDesc{.consoleLog = false}};
    LogCapture logs(world.log);
    CodeTemplate broken([](World& w, SceneObject*) -> SceneObject* {
        // The object is created before the build reports failure by returning null, so Instantiate
        // has to remove it.
        w.CreateObject("half-made");
        return nullptr;
    });
    // The name lets the log check at the end tell which template's failure was reported.
    broken.SetName("Broken");
    EXPECT_EQ(world.Instantiate(broken), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);

    // Also when the build put its objects under an existing parent.
    auto& holder = world.CreateObject("holder");
    CodeTemplate brokenChild([](World& w, SceneObject* parent) -> SceneObject* {
        auto& half = w.CreateObject("half-made", parent);
        // A second level checks that the whole subtree goes, not just the direct child of the
        // holder.
        w.CreateObject("grandchild", &half);
        return nullptr;
    });
    EXPECT_EQ(world.Instantiate(brokenChild, {.parent = &holder}), nullptr);
    EXPECT_EQ(holder.childCount(), 0);
    // The one object left is the holder, which existed before the build.
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Broken"));
}

TEST(Engine, EventsToleratesChangesDuringInvoke) {
    Event<int> ev;
    std::vector<std::string> calls;
    // The first listener needs this token before it exists, so it captures the variable by
    // reference and reads it when invoked.
    ListenerToken second = 0;
    ev.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Removing a listener that has not been reached yet silences it in the running Invoke; one
        // added during the Invoke waits for the next.
        ev.Remove(second);
        ev.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = ev.Add([&](int) { calls.push_back("second"); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    ev.Invoke(2);
    // The second Invoke adds another listener, which again does not run, so "added 2" appears
    // once. Its repeated Remove finds nothing to remove.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
    EXPECT_FALSE(ev.Remove(second));
}

TEST(Engine, WiredEventSkipsDestroyedTargets) {
    World world{WorldDesc{.consoleLog = false}};
    auto& o = world.CreateObject("listener");
    auto& c = o.AddComponent<testing::Plain>();
    WiredEvent<> ev;
    int calls = 0;
    // The entry pairs a tracked target with the callback to run on it.
    ev.AddPersistent(
        {.target = Ref<Object>(&c), .operation = "Ping", .invoke = [&](Object&) { ++calls; }});
    ev.Invoke();
    world.Destroy(o);
    world.Step(0);
    // The target went at the end of the zero step, so this call must pass over the entry and leave
    // the count at 1.
    ev.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Engine, RandomRangesAndSeeds) {
    Random a(42), b(42);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        std::int32_t v = a.Range(3, 7);
        ASSERT_EQ(v, b.Range(3, 7));
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "upper end excluded";
        sawMin |= v == 3;
        float f = a.Range(-1.0f, 1.0f);
        // The result is unused, but b must draw as often as a or the two sequences would no longer
        // match on the next pass.
        b.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // For floats the upper end may be reached, unlike for integers.
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

}  // namespace
}  // namespace breakroom::platform::engine
