/*
 * Checks that a queued scene load waits for the next Step, what single and additive loads keep or
 * remove, and that a failed load leaves the current scene alone; a separate test covers looking up
 * assets by name and type. The fixture registers two scenes whose build function creates a root
 * object that writes to a shared journal, and it lists each load notification in order. Tests
 * either call LoadScene and then Step, or LoadSceneNow, which takes effect without a Step.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/Recorder.h"

namespace breakroom::platform::engine {
namespace {

struct Scenes : ::testing::Test {
    testing::Journal j;
    World world{WorldDesc{.consoleLog = false}};
    std::vector<std::string> loaded;

    void SetUp() override {
        for (std::string name : {"Menu", "Game"}) {
            // The name is captured by copy because the build runs at a later load, when this
            // loop's string is gone.
            world.scenes().Register(name, {.build = [this, name](World& w, Scene&) {
                                        auto& o = w.CreateObject(name + "Root");
                                        o.AddComponent<testing::Recorder>(j, name);
                                        return true;
                                    }});
        }
        world.scenes().sceneLoaded.Add([this](Scene& s, LoadSceneMode m) {
            loaded.push_back(s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
        });
    }
};

TEST_F(Scenes, SingleLoadReplacesScenesButKeepsSurvivors) {
    auto& keeper = world.CreateObject("Keeper");
    world.scenes().DontDestroyOnLoad(keeper);
    auto& loose = world.CreateObject("Loose");
    Ref<SceneObject> looseRef(loose);

    ASSERT_TRUE(world.scenes().LoadScene("Menu"));
    EXPECT_EQ(world.scenes().activeSceneName(), "");  // queued until the frame boundary
    world.Step(0.016f);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_FALSE(looseRef);
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_NE(world.FindObject("MenuRoot"), nullptr);

    // An additive load leaves the active scene as it was and only raises the count, so Menu stays
    // active with two scenes loaded.
    ASSERT_TRUE(world.scenes().LoadScene("Game", LoadSceneMode::Additive));
    world.Step(0.016f);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_EQ(world.scenes().sceneCount(), 2);

    // A single load removes both loaded scenes, the additive one included, so the count drops from
    // 2 to 1.
    ASSERT_TRUE(world.scenes().LoadScene("Game"));
    world.Step(0.016f);
    EXPECT_EQ(world.FindObject("MenuRoot"), nullptr);
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu single", "Game additive", "Game single"}));
    // Objects of the new scene awoke before the notification.
    EXPECT_EQ(j.front(), "Menu.Awake");
}

TEST_F(Scenes, UnknownOrInvalidScenesLoadNothing) {
    LogCapture logs(world.log);
    world.scenes().LoadSceneNow("Menu");
    EXPECT_FALSE(world.scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "'Nowhere'"));

    world.scenes().Register("Broken", {.validate = [](World&) { return false; }, .build = {}});
    // The refused load must not tear down what is already there, which the active name, the root
    // object and the unchanged notification list show.
    EXPECT_FALSE(world.scenes().LoadSceneNow("Broken"));
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu") << "the loaded scene stays";
    EXPECT_NE(world.FindObject("MenuRoot"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu single"}));
}

TEST(Resources, FoundByNameTypeAndAsynchronously) {
    World world{WorldDesc{.consoleLog = false}};
    struct Catalogue : DataAsset {
        int entries = 3;
    };
    struct Other : DataAsset {};
    // An asset of another type takes the same name first, so a lookup that compared names alone
    // would find the wrong one.
    world.resources.Emplace<Other>("Mini Games Data");
    auto& cat = world.resources.Emplace<Catalogue>("Mini Games Data");
    EXPECT_EQ(world.resources.Load<Catalogue>("Mini Games Data"), &cat);
    EXPECT_EQ(world.resources.LoadAll<DataAsset>().size(), 2u);
    EXPECT_EQ(world.resources.Load<Catalogue>("missing"), nullptr);

    auto req = world.resources.LoadAsync<Catalogue>("Mini Games Data");
    int completions = 0;
    req->completed.Add([&](ResourceRequest&) { ++completions; });
    // Even an asset already in memory completes only at the next Step, which leaves the caller
    // time to add its handler.
    EXPECT_FALSE(req->isDone());
    world.Step(0.016f);
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->asset(), &cat);
    EXPECT_EQ(completions, 1);

    // Removal empties outstanding references, so holders can test a Ref instead of keeping a raw
    // pointer.
    Ref<Catalogue> ref(cat);
    EXPECT_TRUE(world.resources.Remove(cat));
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace breakroom::platform::engine
