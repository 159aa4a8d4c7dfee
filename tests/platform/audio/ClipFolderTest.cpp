/*
 * Runs LoadClipFolder on the game's own audio folder and on temporary folders filled by hand, then
 * compares three results: the returned count, the clips the world's resources give back by name,
 * and the messages in the world's log. The LogCapture is set up before the load so that the load's
 * messages reach it.
 */
#include "platform/audio/ClipFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/engine/World.h"
#include "tests/platform/audio/WavBytes.h"
#include "tests/platform/store/TempFolder.h"

namespace breakroom::platform::audio {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using engine::WorldDesc;
using store::testing::TempFolder;

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

TEST(ClipFolder, LoadsTheGameClipsByName) {
    World world{WorldDesc{.consoleLog = false}};
    LogCapture log(world.log);
    const int loaded = LoadClipFolder(world.resources, world.log, BREAKROOM_CONTENT_AUDIO_DIR);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    // A lower bound, so adding clips to the folder does not break the test.
    EXPECT_GE(loaded, 4);
    for (const char* name : {"click", "coin", "whoosh", "background_loop"}) {
        AudioClip* clip = world.resources.Load<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.01f) << name;
        EXPECT_LT(clip->length(), 2.0f) << name << " stays a short clip";
    }
}

TEST(ClipFolder, ABadFileIsReportedAndTheOthersStillLoad) {
    TempFolder folder;
    WriteFile(folder.Path() / "a.wav", testing::WavBytes::Pcm16(1, 8000, {1, 2}));
    // The upper-case extension still counts: the warning expected below can only come from this
    // file being taken as clip 'b'.
    WriteFile(folder.Path() / "b.WAV", testing::WavBytes::Pcm16(1, 8000, {1, 2, 3}));
    WriteFile(folder.Path() / "broken.wav", {'R', 'I', 'F', 'F', 1, 2});
    WriteFile(folder.Path() / "notes.txt", {'h', 'i'});

    World world{WorldDesc{.consoleLog = false}};
    // Takes the name 'b' before the folder is read. It holds one sample against the three in
    // b.WAV, so the sample count shows which clip was kept.
    world.resources.Add(AudioClip::Create("b", 1, 8000, {0}));
    LogCapture log(world.log);
    // Only a.wav counts: 'b' is already taken, broken.wav cannot be read and notes.txt is no clip.
    EXPECT_EQ(LoadClipFolder(world.resources, world.log, folder.Path()), 1);
    EXPECT_NE(world.resources.Load<AudioClip>("a"), nullptr);
    EXPECT_EQ(world.resources.Load<AudioClip>("b")->samples(), 1) << "the clip loaded first";
    EXPECT_EQ(world.resources.Load<AudioClip>("broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.wav: not a WAVE file"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a clip named 'b' is already loaded"));
}

TEST(ClipFolder, AMissingFolderIsAnError) {
    TempFolder folder;
    World world{WorldDesc{.consoleLog = false}};
    LogCapture log(world.log);
    EXPECT_EQ(LoadClipFolder(world.resources, world.log, folder.Path() / "nowhere"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere"));
}

}  // namespace
}  // namespace breakroom::platform::audio
