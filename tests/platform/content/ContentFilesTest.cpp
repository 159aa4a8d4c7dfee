// Canonical form: a file written back from what was loaded. (The source tree's content folder
// names the game's kinds; tests/app checks it with them.)

#include "platform/content/ContentRoundTrip.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::content::testing {
namespace {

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

TEST(ContentTextTest, ShortNumberListsStayOnOneLineAndEverythingElseGetsALineEach) {
    const Json doc = ParseText(R"({"name": "A", "position": [0, 2.5, -6], "color": [1, 0, 0, 0.5],
        "five": [1, 2, 3, 4, 5], "mixed": [1, "x"], "keys": [[0, 0], [1, 1, 2, -2]],
        "empty": [], "none": {}, "text": "caf\u00e9 \"q\""})");
    EXPECT_EQ(ContentText(doc), R"({
  "name": "A",
  "position": [0, 2.5, -6],
  "color": [1, 0, 0, 0.5],
  "five": [
    1,
    2,
    3,
    4,
    5
  ],
  "mixed": [
    1,
    "x"
  ],
  "keys": [
    [0, 0],
    [1, 1, 2, -2]
  ],
  "empty": [],
  "none": {},
  "text": "café \"q\""
}
)");
    // The text reads back as the same document, member order included.
    EXPECT_EQ(Json::parse(ContentText(doc)), doc);
}

}  // namespace
}  // namespace breakroom::platform::content::testing
