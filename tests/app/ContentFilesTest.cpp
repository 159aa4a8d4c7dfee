// The content folder of the source tree, read with the game's own kinds: every file is
// accepted, and every file written back from what was loaded is the same document.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Commands.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentRoundTrip.h"

namespace breakroom::app {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// Loads the content folder into a library and holds the outcome against a separate count of the
// files on disk, then feeds small inline scenes to the two text checks. The order matters: the
// content kinds are registered before the library reads anything, the media are loaded before the
// folder, and the library is installed before the round trip is checked. CountJsonFiles walks the
// three content subfolders itself, so a file the library passes over without an error still shows
// up as a difference.
std::size_t CountJsonFiles(const fs::path& folder) {
    std::size_t n = 0;
    for (const char* sub : {"scenes", "templates", "assets"}) {
        // The recursive iterator throws on a folder that does not exist, so an absent subfolder is
        // skipped and counts as no files.
        if (!fs::is_directory(folder / sub))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(folder / sub))
            n += e.is_regular_file() && e.path().extension() == ".json" ? 1 : 0;
    }
    return n;
}

TEST(ContentFiles, EveryFileIsAcceptedAndWritesBackTheSame) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    RegisterContentKinds(world);
    const fs::path folder = content::DefaultContentFolderSearch().sourceFolder;
    LoadContentMedia(world, folder);
    content::ContentLibrary library(world);
    content::ContentReport report;
    library.LoadFolder(folder, report);
    // Each error becomes a failure of its own, so one run lists every bad file rather than
    // stopping at the first.
    for (const auto& e : report.Errors())
        ADD_FAILURE() << e.ToString();
    // Without this, an empty or wrongly located folder would pass the next check as 0 equal to 0.
    EXPECT_GT(library.AcceptedCount(), 0u);
    EXPECT_EQ(library.AcceptedCount(), CountJsonFiles(folder));
    EXPECT_EQ(library.RefusedCount(), 0u);

    // GoogleTest evaluates the streamed part only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(FindUndrawnText(library).empty()) << FindUndrawnText(library).front();
    EXPECT_TRUE(FindUncentredButtonLabels(library).empty())
        << FindUncentredButtonLabels(library).front();

    // The text checks above work on the library as loaded; the round trip needs its content
    // installed in the world first.
    library.Install();
    content::ContentReport roundTrip;
    EXPECT_TRUE(content::CheckRoundTrip(world, library, roundTrip));
    for (const auto& e : roundTrip.Errors())
        ADD_FAILURE() << e.ToString();
    world.Shutdown();
}

TEST(ContentFiles, TextOnAPlainObjectIsWarnedAboutAndTextOnTheInterfaceIsNot) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    RegisterContentKinds(world);
    content::ContentLibrary library(world);
    content::ContentReport report;
    ASSERT_TRUE(library.AddJson(content::FileKind::Scene, "scenes/Signs.json",
                                content::Json::parse(R"({"name": "Signs", "objects": [
        {"name": "Floating", "components": [{"kind": "Text", "fields": {"text": "lost"}}]},
        {"name": "Canvas", "rect": {}, "components": [{"kind": "Canvas"}], "children": [
          {"name": "Shown", "rect": {}, "components": [{"kind": "Text"}]}]}]})"),
                                report));
    const std::vector<std::string> warnings = FindUndrawnText(library);
    // "Shown" is a Text too, but it sits under a Canvas, so only "Floating" may be reported.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("scenes/Signs.json: /objects/0/components/0: a Text on "
                               "\"Floating\" is drawn by no renderer"),
              std::string::npos)
        << warnings[0];
}

TEST(ContentFiles, AButtonLabelNotCentredIsWarnedAbout) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    RegisterContentKinds(world);
    content::ContentLibrary library(world);
    content::ContentReport report;
    ASSERT_TRUE(library.AddJson(content::FileKind::Scene, "scenes/Buttons.json",
                                content::Json::parse(R"({"name": "Buttons", "objects": [
        {"name": "Canvas", "rect": {}, "components": [{"kind": "Canvas"}], "children": [
          {"name": "Go", "rect": {}, "components": [{"kind": "Image"}, {"kind": "Button"}],
           "children": [{"name": "Label", "rect": {}, "components": [{"kind": "Text"}]}]},
          {"name": "Stop", "rect": {}, "components": [{"kind": "Image"}, {"kind": "Button"}],
           "children": [{"name": "Label", "rect": {}, "components": [
             {"kind": "Text", "fields": {"alignment": "MiddleCenter"}}]}]},
          {"name": "Caption", "rect": {}, "components": [{"kind": "Text"}]}]}]})"),
                                report))
        << (report.Errors().empty() ? "" : report.Errors().front().ToString());
    const std::vector<std::string> warnings = FindUncentredButtonLabels(library);
    // Of the three texts only Go's label is at fault: Stop's is set to MiddleCenter, and "Caption"
    // has no button above it, so its alignment does not matter.
    ASSERT_EQ(warnings.size(), 1u);
    // The path counts from zero at each depth: the first object is the Canvas, its first child is
    // Go, that child's first child is the label, and the label's first component is the Text.
    EXPECT_NE(
        warnings[0].find("scenes/Buttons.json: /objects/0/children/0/children/0/components/0: "
                         "the label \"Label\" of the button \"Go\" is not centred"),
        std::string::npos)
        << warnings[0];
}

}  // namespace
}  // namespace breakroom::app
