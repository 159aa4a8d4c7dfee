// The audio source as content names it: its clip is found by name, its settings are read,
// and a clip name that does not exist leaves the source without a clip and says so.

#include "platform/audio/AudioClip.h"
#include "platform/audio/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::audio {
namespace {

using content::testing::ContentTest;

class AudioContentKinds : public ContentTest {
protected:
    AudioContentKinds() {
        RegisterAudioContentKinds(world);
        chime = &world.resources.Add(
            AudioClip::Create("Chime", 1, 1000, std::vector<std::int16_t>(500)));
    }
    AudioClip* chime = nullptr;
};

TEST_F(AudioContentKinds, ASourceFindsItsClipByName) {
    ASSERT_NE(LoadScene(R"({"name": "Lobby", "objects": [
      {"name": "Bell", "components": [{"kind": "AudioSource", "fields": {
        "clip": "Chime", "volume": 0.5, "pitch": 2, "loop": true, "playOnAwake": false}}]},
      {"name": "Mute", "components": [{"kind": "AudioSource", "fields": {"clip": "Gong"}}]}]})"),
              nullptr)
        << Errors();

    auto* bell = world.FindObject("Bell")->GetComponent<AudioSource>();
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->clip.Get(), chime);
    EXPECT_EQ(bell->volume, 0.5f);
    EXPECT_EQ(bell->pitch, 2);
    EXPECT_TRUE(bell->loop);
    EXPECT_FALSE(bell->playOnAwake);

    auto* mute = world.FindObject("Mute")->GetComponent<AudioSource>();
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->clip.Get(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no AudioClip named \"Gong\""));
}

}  // namespace
}  // namespace breakroom::platform::audio
