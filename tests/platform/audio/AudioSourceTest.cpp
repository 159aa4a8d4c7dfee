/*
 * Steps a world with sources playing silent clips and checks what arrives at the audio sink.
 * Playing a source makes a voice in the service, which tells its sink of starts, changes and
 * stops; the recording sink keeps these as entries that the tests read back. Time passes only
 * through the world's steps, so a clip ends on the first frame that reaches its length. The
 * closing tests feed the recording sink by hand, with neither source nor service between.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/engine/World.h"

namespace breakroom::platform::audio {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;
using engine::World;
using engine::WorldDesc;
using Kind = RecordingAudioSink::Kind;

// Long steps keep the sums short: a clip of half a second lasts five frames.
constexpr float kFrame = 0.1f;

class AudioSourceTest : public ::testing::Test {
protected:
    // The order of these members matters: audio is taken from world and sink from audio, and
    // members are initialized in the order they are declared.
    World world{WorldDesc{.consoleLog = false}};
    AudioService& audio = world.Service<AudioService>();
    // The service's own sink, valid until a test replaces it.
    RecordingAudioSink& sink = *audio.recording();

    // A clip of `seconds` of silence at 1000 frames a second.
    AudioClip& Clip(const char* name, float seconds) {
        // At 1000 frames a second the sample count is the length in milliseconds: 0.5 seconds
        // makes 500 samples, all zero.
        auto clip = AudioClip::Create(
            name, 1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)));
        return world.resources.Add(std::move(clip));
    }
    // A source that does not play by itself.
    AudioSource& Source(const char* name = "speaker") {
        auto& s = world.CreateObject(name).AddComponent<AudioSource>();
        // The component is already enabled by now, so this only affects later times it is switched
        // on.
        s.playOnAwake = false;
        return s;
    }
};

TEST_F(AudioSourceTest, ASourceStopsAfterItsClipInUnscaledTime) {
    AudioClip& clip = Clip("coin", 0.5f);
    AudioSource& source = Source();
    source.clip = &clip;
    world.time.SetTimeScale(0);  // a paused game still hears its sounds end

    world.Step(kFrame);
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    world.StepFrames(4, kFrame);
    EXPECT_TRUE(source.isPlaying()) << "0.4 s of 0.5 s played";
    EXPECT_NEAR(source.time(), 0.4f, 1e-5f);
    world.Step(kFrame);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0);

    ASSERT_EQ(sink.Entries().size(), 2u);
    const auto& start = sink.Entries()[0];
    const auto& stop = sink.Entries()[1];
    EXPECT_EQ(start.kind, Kind::Start);
    EXPECT_EQ(start.clip, "coin");
    EXPECT_EQ(start.source, "speaker");
    EXPECT_EQ(stop.kind, Kind::Stop);
    // The two times are compared by their difference, because the clip started one frame into the
    // world's time and not at zero.
    EXPECT_NEAR(stop.time - start.time, 0.5, 1e-5);
    EXPECT_TRUE(sink.Playing().empty());
}

// The clip lasts 0.5 seconds divided by the size of the pitch, rounded up to whole frames. Pitch 2
// gives 0.25 seconds and so 3 frames, and -2 takes just as long; 0.5 gives one second and 10
// frames. At pitch 0 the clip never advances.
TEST_F(AudioSourceTest, PitchChangesHowLongAClipLasts) {
    struct Case {
        float pitch;
        int framesToEnd;  // -1: never ends
    };
    const Case cases[] = {{1, 5}, {2, 3}, {-2, 3}, {0.5f, 10}, {0, -1}};
    for (const Case& c : cases) {
        World w{WorldDesc{.consoleLog = false}};
        auto& clip =
            w.resources.Add(AudioClip::Create("c", 1, 1000, std::vector<std::int16_t>(500)));
        auto& source = w.CreateObject("s").AddComponent<AudioSource>();
        source.clip = &clip;  // plays when enabled: already enabled, so play by hand
        source.pitch = c.pitch;
        source.Play();
        int frames = 0;
        // The limit of 20 frames is twice the longest finite case and ends the loop for pitch 0.
        while (source.isPlaying() && frames < 20) {
            w.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(source.isPlaying() ? -1 : frames, c.framesToEnd) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysUntilStopped) {
    AudioSource& source = Source();
    source.clip = &Clip("music", 0.25f);
    source.loop = true;
    source.Play();
    // Three seconds are twelve rounds of the clip, yet the time must stay within a single one.
    world.StepFrames(30, kFrame);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.25f);
    EXPECT_TRUE(sink.IsPlaying("music"));
    EXPECT_TRUE(sink.Starts().at(0).params.loop);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(sink.IsPlaying("music"));
}

TEST_F(AudioSourceTest, MasterVolumeScalesEveryVoiceAtOnce) {
    AudioSource& a = Source("a");
    AudioSource& b = Source("b");
    a.clip = &Clip("music", 10);
    b.clip = a.clip;
    a.volume = 0.5f;
    a.loop = true;
    audio.SetMasterVolume(0.5f);
    a.Play();
    b.Play();
    // The source's volume times the master's: 0.5 * 0.5 = 0.25 for the first, and 1 * 0.5 for the
    // second, which keeps the full volume.
    EXPECT_FLOAT_EQ(sink.Starts().at(0).params.volume, 0.25f);
    EXPECT_FLOAT_EQ(sink.Starts().at(1).params.volume, 0.5f);

    audio.SetMasterVolume(0);  // no frame needed: silence is at once
    for (const auto& [id, e] : sink.Playing())
        EXPECT_FLOAT_EQ(e.params.volume, 0) << e.source;
    EXPECT_TRUE(a.isPlaying()) << "silenced, not stopped";

    audio.SetMasterVolume(1);
    // The first voice listed is the one of source a: its own 0.5 times a master volume of 1. The
    // other would read 1.
    EXPECT_FLOAT_EQ(sink.Playing().begin()->second.params.volume, 0.5f);

    // Values are held between 0 and 1. NaN needs its own case, because it fails every comparison a
    // plain clamp makes; it reads back as silence.
    const struct {
        float set, read;
    } clamps[] = {{2, 1}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.3f, 0.3f}};
    for (const auto& c : clamps) {
        audio.SetMasterVolume(c.set);
        EXPECT_FLOAT_EQ(audio.masterVolume(), c.read) << c.set;
    }
}

TEST_F(AudioSourceTest, SourceChangesReachTheSinkAfterTheFrame) {
    AudioSource& source = Source();
    source.clip = &Clip("music", 10);
    source.Play();
    source.volume = 0.2f;
    source.loop = true;
    // So far there is only the start. Both settings wait for the end of the frame and then go out
    // together as a single change.
    EXPECT_EQ(sink.Entries().size(), 1u);
    world.Step(kFrame);
    ASSERT_EQ(sink.Entries().size(), 2u);
    EXPECT_EQ(sink.Entries()[1].kind, Kind::Change);
    EXPECT_FLOAT_EQ(sink.Entries()[1].params.volume, 0.2f);
    EXPECT_TRUE(sink.Entries()[1].params.loop);
    world.Step(kFrame);
    EXPECT_EQ(sink.Entries().size(), 2u) << "nothing changed, nothing sent";

    source.mute = true;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(sink.Entries().back().params.volume, 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipButOneShotsGoOn) {
    AudioSource& source = Source();
    source.clip = &Clip("music", 1);
    AudioClip& click = Clip("click", 0.3f);
    source.Play();
    // The second argument scales this one playing, so with the source at full volume the click
    // starts at 0.5.
    source.PlayOneShot(&click, 0.5f);
    world.StepFrames(2, kFrame);
    source.Play();
    EXPECT_NEAR(source.time(), 0, 1e-6f);
    EXPECT_EQ(sink.CountStarts("music"), 2);
    // Two voices after three starts: the restarted music and the click. The click has had 0.2 of
    // its 0.3 seconds, so the next step ends it.
    EXPECT_EQ(audio.voiceCount(), 2u) << "the first playing of music ended, the click goes on";
    EXPECT_FLOAT_EQ(sink.Starts().at(1).params.volume, 0.5f);
    EXPECT_TRUE(sink.Starts().at(1).oneShot);

    world.Step(kFrame);
    EXPECT_FALSE(sink.IsPlaying("click")) << "the one-shot ended after its own length";
    EXPECT_TRUE(source.isPlaying());

    source.PlayOneShot(&click);
    source.Stop();
    EXPECT_EQ(audio.voiceCount(), 0u) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, OnlyAnActiveSourceWithAClipPlays) {
    LogCapture log(world.log);
    AudioSource& source = Source();
    source.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no clip")) << "no clip";
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip for a one-shot"));

    source.clip = &Clip("coin", 1);
    source.gameObject().SetActive(false);
    // Cleared so that the warning looked for next can only come from this call.
    log.Clear();
    source.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not active and enabled"));
    EXPECT_FALSE(source.isPlaying());
    // The total covers the whole test, so none of the three refused calls reached the sink.
    EXPECT_EQ(sink.TotalStarts(), 0u);
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingASourceStopsItsVoices) {
    AudioClip& clip = Clip("music", 10);
    AudioSource& source = Source();
    source.clip = &clip;
    source.playOnAwake = true;

    // The source was enabled before playOnAwake was set, so it has to go off and on again for the
    // setting to act.
    source.gameObject().SetActive(false);
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying()) << "playOnAwake plays on enable";
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0u);

    source.gameObject().SetActive(true);
    // The source now has two voices, the one started by enabling and the one-shot, and destroying
    // it must end both.
    source.PlayOneShot(&clip);
    world.Destroy(source.gameObject());
    world.Step(kFrame);
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_TRUE(sink.Playing().empty());
}

TEST_F(AudioSourceTest, AVoiceWhoseClipIsUnloadedEnds) {
    AudioClip& clip = Clip("music", 10);
    AudioSource& source = Source();
    source.clip = &clip;
    source.Play();
    // The clip goes away while its voice still has nearly ten seconds to run. The service has to
    // notice this and end the voice on the next frame.
    world.resources.Remove(clip);
    world.Step(kFrame);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(sink.Playing().empty());
}

// Writes what it is told into a list that outlives it.
struct ListSink : AudioSink {
    std::vector<std::string>* out;
    explicit ListSink(std::vector<std::string>* o) : out(o) {}
    void OnStart(const VoiceStart& s) override { out->push_back("start " + s.clip->name()); }
    void OnChange(VoiceId, const VoiceParams&, double) override { out->push_back("change"); }
    void OnStop(VoiceId, double) override { out->push_back("stop"); }
};

TEST_F(AudioSourceTest, ANewSinkTakesOverThePlayingVoices) {
    std::vector<std::string> first, second;
    // From here on the fixture's sink refers to an object that has been replaced, so this test
    // reads its own lists and asks the service for the recorder.
    audio.SetSink(std::make_unique<ListSink>(&first));
    AudioSource& source = Source();
    source.clip = &Clip("music", 10);
    source.Play();
    audio.SetSink(std::make_unique<ListSink>(&second));
    // The old sink is told to stop each voice and the new one to start it, so neither is left with
    // half a story. The source goes on playing throughout.
    EXPECT_EQ(first, (std::vector<std::string>{"start music", "stop"}));
    EXPECT_EQ(second, (std::vector<std::string>{"start music"}));
    EXPECT_TRUE(source.isPlaying());

    audio.SetSink(nullptr);
    ASSERT_NE(audio.recording(), nullptr) << "no sink means a fresh recording sink";
    EXPECT_TRUE(audio.recording()->IsPlaying("music"));
}

TEST(RecordingAudioSink, KeepsTheNewestEntriesAndCountsAll) {
    World world{WorldDesc{.consoleLog = false}};
    auto& clip = world.resources.Add(AudioClip::Create("c", 1, 1000, {0}));
    // Room for three entries only, so five starts must push out the first two and wrap around
    // inside the store.
    RecordingAudioSink sink(3);
    for (VoiceId id = 1; id <= 5; ++id)
        sink.OnStart(VoiceStart{.voice = id, .clip = &clip, .source = "s"});
    EXPECT_EQ(sink.Entries().size(), 3u);
    EXPECT_EQ(sink.Entries().front().voice, 3u);
    EXPECT_EQ(sink.Entries().back().voice, 5u);
    std::vector<VoiceId> order;
    for (const auto& e : sink.Entries())
        order.push_back(e.voice);
    EXPECT_EQ(order, (std::vector<VoiceId>{3, 4, 5})) << "oldest first across the wrap";
    EXPECT_EQ(sink.TotalStarts(), 5u);
    EXPECT_EQ(sink.Playing().size(), 5u) << "what sounds is kept whatever the history";

    // A stop carries only the voice's number, so the clip's name must come from what was kept at
    // its start. The new entry pushes out voice 3, which leaves 4 at the front.
    sink.OnStop(4, 1.0);
    ASSERT_EQ(sink.Entries().back().kind, Kind::Stop);
    EXPECT_EQ(sink.Entries().back().clip, "c") << "a stop names the voice's clip";
    EXPECT_EQ(sink.Entries().front().voice, 4u);
    EXPECT_EQ(sink.Playing().size(), 4u);

    sink.Clear();
    EXPECT_TRUE(sink.Entries().empty());
    // Clearing after a wrap must also reset where the oldest entry sits, or this one would not
    // come out first.
    sink.OnStart(VoiceStart{.voice = 6, .clip = &clip, .source = "s"});
    ASSERT_EQ(sink.Entries().size(), 1u);
    EXPECT_EQ(sink.Entries().front().voice, 6u);
}

TEST(RecordingAudioSink, KeepsTheStartOfANameTooLongToStore) {
    World world{WorldDesc{.consoleLog = false}};
    auto& clip = world.resources.Add(AudioClip::Create("c", 1, 1000, {0}));
    RecordingAudioSink sink;
    // Ten characters more than an entry can hold. The name is cut and its beginning kept, so the
    // entry is still recorded.
    const std::string path(RecordingAudioSink::kPathCapacity + 10, 'p');
    sink.OnStart(VoiceStart{.voice = 1, .clip = &clip, .source = path});
    EXPECT_EQ(sink.Entries()[0].source,
              std::string_view(path).substr(0, RecordingAudioSink::kPathCapacity));
}

}  // namespace
}  // namespace breakroom::platform::audio
