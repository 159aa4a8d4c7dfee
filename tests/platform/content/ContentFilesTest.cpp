// The content folder of the source tree: every file passes the check, every file written back
// from what was loaded is the same document, and the first content plays.

#include "platform/content/ContentFolder.h"
#include "platform/content/ContentRoundTrip.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::content::testing {
namespace {

namespace fs = std::filesystem;

std::size_t CountJsonFiles(const fs::path& folder) {
    std::size_t n = 0;
    for (const char* sub : {"scenes", "templates", "assets"}) {
        if (!fs::is_directory(folder / sub))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(folder / sub))
            n += e.is_regular_file() && e.path().extension() == ".json" ? 1 : 0;
    }
    return n;
}

class ContentFiles : public ContentTest {
protected:
    void SetUp() override {
        folder = DefaultContentFolderSearch().sourceFolder;
        ASSERT_TRUE(library.LoadFolder(folder, report)) << Errors();
        library.Install();
    }
    SceneObject* Spawn(const char* templateName) {
        auto* t = world.resources.Load<engine::ObjectTemplate>(templateName);
        return t ? world.Instantiate(*t) : nullptr;
    }
    fs::path folder;
};

TEST_F(ContentFiles, EveryFileIsAccepted) {
    EXPECT_GT(library.AcceptedCount(), 0u);
    EXPECT_EQ(library.AcceptedCount(), CountJsonFiles(folder));
    EXPECT_EQ(library.RefusedCount(), 0u);
}

TEST_F(ContentFiles, EveryFileWritesBackTheSame) {
    ContentReport roundTrip;
    EXPECT_TRUE(CheckRoundTrip(world, library, roundTrip));
    for (const auto& e : roundTrip.Errors())
        ADD_FAILURE() << e.ToString();
}

TEST_F(ContentFiles, TheMenuShowsItsPromptAfterTheIntro) {
    ASSERT_TRUE(world.scenes().LoadSceneNow("Menu"));
    SceneObject* prompt = world.FindObject("Tap To Play", true);
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->activeSelf());
    world.StepFrames(120, 1.0f / 60);
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Welcome to the breakroom"));
}

TEST_F(ContentFiles, PaperTossIsWonAfterThreeThrows) {
    ASSERT_TRUE(world.scenes().LoadSceneNow("PaperToss"));
    SceneObject* level = Spawn("PaperTossLevel");
    ASSERT_NE(level, nullptr);
    world.StepFrames(2, 1.0f / 60);
    EXPECT_EQ(level->Find("Balls")->childCount(), 3);  // the spawner made its paper balls
    world.StepFrames(7 * 60, 1.0f / 60);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Paper toss won"));
    EXPECT_TRUE(level->Find("Hud/Won")->activeSelf());
    EXPECT_FALSE(level->Find("Hud/Lost")->activeSelf());
    EXPECT_EQ(level->Find("Hud/Score")->GetComponent<demo::Label>()->text, "Nice shot!");
}

TEST_F(ContentFiles, StapleStackEndsOnGreen) {
    ASSERT_TRUE(world.scenes().LoadSceneNow("StapleStack"));
    SceneObject* level = Spawn("StapleStackLevel");
    ASSERT_NE(level, nullptr);
    world.StepFrames(9 * 60, 1.0f / 60);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Staple stack done"));
    EXPECT_TRUE(level->Find("Hud/Done")->activeSelf());
    EXPECT_TRUE(level->Find("Lights/Green")->activeSelf());
    EXPECT_FALSE(level->Find("Lights/Red")->activeSelf());
    EXPECT_EQ(level->Find("Stack")->childCount(), 5);
}

TEST_F(ContentTest, AFileOutOfCanonicalFormIsWrittenInItOnce) {
    // Defaults given, lower-case colours, a rotation past 180 degrees, an explicit kind that
    // the call does not need: the writer gives the canonical form, which then stays.
    ASSERT_TRUE(AddScene(R"({"name": "Loose", "objects": [
        {"name": "A", "position": [0, 0, 0], "rotation": [0, 270, 0], "tag": "Untagged",
         "components": [{"kind": "Label", "enabled": true, "fields": {
            "text": "hi", "color": "#ffffff", "fontSize": 32, "align": "Left"}},
                        {"kind": "Countdown", "fields": {"onFinished": [
            {"object": "A", "component": "Label", "operation": "SetText", "argument": "x"}]}}]}]})"))
        << Errors();
    library.Install();
    ASSERT_TRUE(world.scenes().LoadSceneNow("Loose"));
    Json first = WriteScene(*world.scenes().GetSceneByName("Loose"), world);
    EXPECT_TRUE(SameDocument(first, ParseText(R"({"name": "Loose", "objects": [
        {"name": "A", "rotation": [0, -90, 0],
         "components": [{"kind": "Label", "fields": {"text": "hi", "align": "Left"}},
                        {"kind": "Countdown", "fields": {"onFinished": [
            {"object": "A", "operation": "SetText", "argument": "x"}]}}]}]})")))
        << first.dump(2);

    // Read back in a fresh world, the canonical form writes itself again.
    engine::World other(engine::WorldDesc{.consoleLog = false});
    RegisterTestKinds(other);
    ContentLibrary again(other);
    ASSERT_TRUE(again.AddJson(FileKind::Scene, "scenes/Loose.json", first, report)) << Errors();
    again.Install();
    ASSERT_TRUE(other.scenes().LoadSceneNow("Loose"));
    EXPECT_TRUE(SameDocument(WriteScene(*other.scenes().GetSceneByName("Loose"), other), first));
}

}  // namespace
}  // namespace breakroom::platform::content::testing
