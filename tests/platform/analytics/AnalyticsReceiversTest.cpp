// The analytics receivers: the event line format, the event file, and the stand-in SDKs.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/EventFile.h"
#include "platform/analytics/MemoryReceiver.h"

namespace breakroom::platform::analytics {
namespace {

// The file is opened anew on each call, so only what has reached it is counted. A file that cannot
// be opened gives no lines, which then fails the caller's count.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The process id and the test's name keep parallel runs and other tests out of the folder. It must
// be made inside a running test, since gtest has no current test outside one.
struct TempFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("breakroom-analytics-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left the folder behind, and old lines would spoil the
    // counts.
    TempFolder() { std::filesystem::remove_all(path); }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

TEST(EventLine, HoldsNameTimeAndParametersAsOneJsonObject) {
    Parameters p{{"event_timestamp", std::int64_t{1766668800123}},
                 {"minigame", std::string("Paper \"Toss\"\n")},
                 {"won", true},
                 {"time", 12.5},
                 {"bad", std::nan("")},
                 {"none", std::monostate{}}};
    const std::string line = EventToJsonLine("level_ended", p);
    // The parameter's own line break must be escaped, or it would split the event over two lines.
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line per event";
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the line. The timestamp moves up beside the name and is left out of the
    // parameters.
    EXPECT_EQ(line.rfind(R"({"name":"level_ended","event_timestamp":1766668800123,)", 0), 0u)
        << line;
    auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["parameters"]["minigame"], "Paper \"Toss\"\n");
    EXPECT_EQ(json["parameters"]["won"], true);
    EXPECT_EQ(json["parameters"]["time"], 12.5);
    // JSON has no way to write NaN, so it becomes null just like a parameter without a value.
    EXPECT_TRUE(json["parameters"]["bad"].is_null());
    EXPECT_TRUE(json["parameters"]["none"].is_null());
    EXPECT_FALSE(json["parameters"].contains("event_timestamp"));
}

TEST(EventFile, AppendsLinesAcrossSessionsAndRefusesAPlaceItCannotWrite) {
    TempFolder folder;
    // The folder "nested" does not exist yet, so the event file has to create it.
    const auto path = folder.path / "nested" / "analytics.ndjson";
    {
        EventFile file(path);
        EXPECT_TRUE(file.CustomEvent("a", {}));
        file.Flush();
        EXPECT_EQ(Lines(path).size(), 1u) << "flushed lines are in the file";
        // Nothing flushes this line. It must reach the file when the object is destroyed, which
        // the count of three below confirms.
        EXPECT_TRUE(file.CustomEvent("b", {}));
    }
    {
        EventFile again(path);  // a later session appends
        EXPECT_TRUE(again.CustomEvent("c", {}));
    }
    auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "c");

    std::filesystem::create_directories(folder.path / "dir.ndjson");
    EventFile blocked(folder.path / "dir.ndjson");  // a folder where the file should be
    EXPECT_FALSE(blocked.CustomEvent("x", {}));
    // The refusal has to hold for later calls as well, not just for the first.
    EXPECT_FALSE(blocked.CustomEvent("y", {}));
}

TEST(SocialSdkStandIn, StartsOnALaterFrameRunsEveryCallbackOnceAndThrowsWhenItsLogRefuses) {
    auto log = std::make_shared<MemoryReceiver>();
    // The delay is 2: the two frames after Init leave it waiting and the third starts it. The
    // frame before Init does not count.
    SocialSdkStandIn sdk(log, 2);
    int first = 0, second = 0;
    sdk.OnFrame();  // not asked yet: nothing happens
    sdk.Init([&] { ++first; });
    sdk.Init({});  // a caller without a callback does not replace the first one's
    sdk.Init([&] { ++second; });
    sdk.OnFrame();
    sdk.OnFrame();
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.OnFrame();
    EXPECT_TRUE(sdk.IsInitialized());
    // Further frames would show a callback that runs more than once.
    for (int i = 0; i < 3; ++i)
        sdk.OnFrame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    int late = 0;
    sdk.Init([&] { ++late; });  // after the start: called on the next frame
    sdk.OnFrame();
    EXPECT_EQ(late, 1);

    sdk.LogAppEvent("e", 2.5, {});
    ASSERT_EQ(log->Events().size(), 1u);
    // The value passed beside the event's name arrives as one more parameter, stored as a double.
    EXPECT_EQ(std::get<double>(log->Events()[0].parameters.at("_valueToSum")), 2.5);
    log->SetFailing(true);
    // A refusing log is reported by an exception, so the caller has to be ready to catch it.
    EXPECT_THROW(sdk.LogAppEvent("e", std::nullopt, {}), std::runtime_error);
}

TEST(Analytics, WritesToTheFolderItIsGivenAndStepsItsStandIn) {
    // Declared before the world, so the folder is removed only after the world and its receivers
    // are gone.
    TempFolder folder;
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    auto& services = world.Service<Analytics>();
    services.WriteToFolder(folder.path);
    EXPECT_TRUE(services.service()->CustomEvent("a", {}));
    services.service()->Flush();
    EXPECT_EQ(Lines(folder.path / "analytics.ndjson").size(), 1u);

    bool started = false;
    services.socialSdk()->Init([&] { started = true; });
    world.StepFrames(3, 1.0f / 60);
    EXPECT_TRUE(started);
    services.socialSdk()->LogAppEvent("b", std::nullopt, {});
    services.socialSdk()->Flush();
    // The social events go to a file of their own, beside the one for the other events.
    EXPECT_EQ(Lines(folder.path / "social_events.ndjson").size(), 1u);
}

}  // namespace
}  // namespace breakroom::platform::analytics
