/*
 * Drives the sound manager, its loops and the background music against a recording audio sink, so
 * the checks read which clips started, at what volume, and whether they still play. Objects are
 * built switched off, filled and then switched on, because the manager takes in its clip table as
 * it wakes. Stored settings reach the audio and haptics services later, in the first world step.
 * They live in a temporary folder, which lets a test read them back through a new PlayerData or a
 * second world.
 */
#include "game/services/feedback/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/flow/PlayerData.h"
#include "game/services/feedback/BackgroundSound.h"
#include "platform/audio/AudioService.h"
#include "platform/haptics/HapticsService.h"
#include "platform/store/Settings.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/store/TempFolder.h"

namespace breakroom::game {
namespace {

using platform::audio::AudioClip;
using platform::audio::AudioService;
using platform::audio::AudioSource;
using platform::audio::RecordingAudioSink;
using platform::engine::CodeTemplate;
using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::World;
using platform::engine::WorldDesc;
using platform::haptics::HapticsService;
using platform::store::testing::TempFolder;

constexpr float kFrame = 0.1f;

class SoundManagerTest : public ::testing::Test {
protected:
    TempFolder folder;
    World world{WorldDesc{.consoleLog = false}};
    AudioService& audio = world.Service<AudioService>();
    // Needs the service to run with the recording sink, because the pointer is dereferenced right
    // here.
    RecordingAudioSink& sink = *audio.recording();

    // Runs before the test body, so the settings service is in place before a test creates a
    // manager.
    void SetUp() override { world.EmplaceService<platform::store::Settings>(folder.Path()); }

    // The sample count is the length times the rate of 1000: 0.05 s gives 50 zero samples, 5 s
    // gives 5000.
    AudioClip& Clip(const char* name, float seconds = 1) {
        return world.resources.Add(AudioClip::Create(
            name, 1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000))));
    }
    // A pool with `sources` looping audio sources.
    ObjectPooler& Pool(int sources) {
        // Builds each pooled object in code. With playOnAwake off, a source stays silent until a
        // loop is started on it.
        auto& tmpl = world.resources.Add(
            std::make_unique<CodeTemplate>([](World& w, SceneObject* parent) -> SceneObject* {
                auto& o = w.CreateObject("LoopSource", parent);
                o.AddComponent<AudioSource>().playOnAwake = false;
                return &o;
            }));
        auto& o = world.CreateObject("Pooler");
        // Inactive while itemsToPool is filled: the pooler wakes on activation, and by then its
        // list has to be complete.
        o.SetActive(false);
        auto& pooler = o.AddComponent<ObjectPooler>();
        pooler.itemsToPool.push_back(PoolItem{
            .itemName = "LoopAudioSource", .objectToPool = &tmpl, .amountToPool = sources});
        o.SetActive(true);
        return pooler;
    }
    template <typename T = SoundManager>
    T& Manager(std::vector<Audio> audios) {
        auto& o = world.CreateObject("Sound");
        o.SetActive(false);
        // Added before the manager, so the source is already on the object when the manager wakes.
        o.AddComponent<AudioSource>().playOnAwake = false;
        auto& m = o.AddComponent<T>();
        m.audios = std::move(audios);
        // Wakes the manager, which builds its lookup from audios at once, without a world step;
        // the table therefore has to be moved in before this.
        o.SetActive(true);
        return m;
    }
    // The order counts as well as the names: index 0 is the click, and 3 is the first index out of
    // range.
    std::vector<Audio> Table() {
        return {{"UI", &Clip("click", 0.05f)},
                {"Jump", &Clip("jump")},
                {"MusicGamePlay", &Clip("music", 5)}};
    }
};

TEST_F(SoundManagerTest, NamedSoundsPlayOnTheManagersSource) {
    auto& m = Manager<BrioSoundManger>(Table());
    // Lowered first so that a change shows: playing by name sets the source back to 1, while
    // playing by index further down keeps what it finds.
    m.audioSource->volume = 0.3f;
    m.playSound(AudioClips::Jump);
    EXPECT_TRUE(sink.IsPlaying("jump"));
    EXPECT_FLOAT_EQ(m.audioSource->volume, 1) << "played at full volume";

    LogCapture log(world.log);
    m.PlaySound("Dead");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "audio clip does not exist"));
    EXPECT_TRUE(sink.IsPlaying("jump")) << "nothing else happened";

    m.audioSource->volume = 0.4f;
    m.playSound(0);
    EXPECT_TRUE(sink.IsPlaying("click"));
    EXPECT_FLOAT_EQ(sink.Starts().back().params.volume, 0.4f) << "by index, the volume stays";
    m.playSound(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound index 3 is out of range"));
}

TEST_F(SoundManagerTest, ASecondEntryOfANameStopsTheTable) {
    LogCapture log(world.log);
    // Filling ends at the repeated name. The first "UI" keeps its clip, the second is dropped and
    // "Jump" behind it is not reached, which leaves one entry.
    auto& m = Manager<BrioSoundManger>(
        {{"UI", &Clip("click")}, {"UI", &Clip("other")}, {"Jump", &Clip("jump")}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound 'UI' is listed twice"));
    EXPECT_EQ(m.soundDictionary.size(), 1u);
    EXPECT_EQ(m.soundDictionary.at("UI")->name(), "click");
    m.PlaySound("Jump");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "audio clip does not exist"));
}

TEST_F(SoundManagerTest, ALoopKeepsItsPooledSource) {
    // Two sources, so that one is left over while the loop plays; asking the pool for it later
    // shows whether the second play took another.
    Pool(2);
    auto& m = Manager<BrioSoundManger>(Table());
    m.PlayLoopSound(AudioClips::MusicGamePlay, 0.7f);
    m.PlayLoopSound(AudioClips::MusicGamePlay, 0.7f);
    ASSERT_EQ(m.loopAudioSourceDictionary.size(), 1u);
    AudioSource* source = m.loopAudioSourceDictionary.at("MusicGamePlay").Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(sink.Starts().back().params.volume, 0.7f);
    EXPECT_NE(ObjectPooler::Instance()->GetPooledObject("LoopAudioSource", false), nullptr)
        << "the second play took no second source";

    m.StopLoopSound(AudioClips::MusicGamePlay);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->gameObject().activeSelf());

    // Nothing else has taken the stopped source in the meantime, so the same one comes back for
    // this name.
    m.PlayLoopSound("MusicGamePlay", 0.5f);
    EXPECT_EQ(m.loopAudioSourceDictionary.at("MusicGamePlay").Get(), source) << "reused";
    EXPECT_TRUE(source->isPlaying());
    // 100 frames of 0.1 s make 10 s, twice the length of the 5 s clip.
    world.StepFrames(100, kFrame);
    EXPECT_TRUE(source->isPlaying()) << "a loop plays on past its clip's length";
}

TEST_F(SoundManagerTest, EachPlayingLoopOwnsItsSource) {
    Pool(2);
    auto& m = Manager<BrioSoundManger>(Table());
    m.PlayLoopSound("MusicGamePlay", 1);
    m.StopLoopSound("MusicGamePlay");  // its source goes back to the pool...
    m.PlayLoopSound("Jump", 1);        // ...and the next loop may take it
    // The music's former source may be playing the jump by now, so it can't simply be taken up
    // again; the pool's second source covers this case.
    m.PlayLoopSound("MusicGamePlay", 1);
    AudioSource* music = m.loopAudioSourceDictionary.at("MusicGamePlay").Get();
    AudioSource* jump = m.loopAudioSourceDictionary.at("Jump").Get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(jump, nullptr);
    EXPECT_NE(music, jump) << "two loops never share one source";
    EXPECT_TRUE(sink.IsPlaying("music"));
    EXPECT_TRUE(sink.IsPlaying("jump"));
    m.StopLoopSound("MusicGamePlay");
    EXPECT_TRUE(sink.IsPlaying("jump")) << "stopping one loop leaves the other playing";
}

TEST_F(SoundManagerTest, WithoutAFreePooledSourceTheLoopDoesNotPlay) {
    Pool(1);
    auto& m = Manager<BrioSoundManger>(Table());
    // The music holds the only source, so the jump loop finds none. It starts nothing and leaves
    // no dictionary entry behind.
    m.PlayLoopSound("MusicGamePlay", 1);
    m.PlayLoopSound("Jump", 1);
    EXPECT_FALSE(m.loopAudioSourceDictionary.contains("Jump"));
    EXPECT_FALSE(sink.IsPlaying("jump"));
}

TEST_F(SoundManagerTest, TheStoredSettingDecidesTheMasterVolumeAtStart) {
    // Set before the manager exists, because the manager carries the setting into the master
    // volume when it starts, within the first step.
    PlayerData::Instance().soundSetting = false;
    auto& m = Manager(Table());
    EXPECT_EQ(SoundManager::Instance(), &m);
    world.Step(kFrame);
    EXPECT_FALSE(m.isSoundOn);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0);
}

TEST_F(SoundManagerTest, ToggleClicksThenSilencesAtOnceAndSavesTheSetting) {
    auto& m = Manager(Table());
    world.Step(kFrame);
    ASSERT_TRUE(m.isSoundOn);
    ASSERT_FLOAT_EQ(audio.masterVolume(), 1);

    m.toggleSoundOnOff();
    // The recorded start has volume 1 and the last entry 0, which proves the order: with the
    // master volume cut first, the click would have started silent.
    ASSERT_EQ(sink.Starts().size(), 1u);
    EXPECT_EQ(sink.Starts()[0].clip, "click");
    EXPECT_FLOAT_EQ(sink.Starts()[0].params.volume, 1) << "the click starts before the silence";
    EXPECT_FLOAT_EQ(sink.Entries().back().params.volume, 0) << "then silenced at once";
    EXPECT_FALSE(m.isSoundOn);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0);
    EXPECT_FALSE(PlayerData::Instance().soundSetting);

    PlayerData::Create();  // read back from the file
    EXPECT_FALSE(PlayerData::Instance().soundSetting);

    m.toggleSoundOnOff();
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
}

TEST_F(SoundManagerTest, HapticsToggleAppliesAtOnceShowsItsMarkAndSurvivesARestart) {
    auto& m = Manager(Table());
    SceneObject& on = world.CreateObject("On");
    SceneObject& off = world.CreateObject("Off");
    // The marks are set before the first step, as the manager switches the matching one on when it
    // starts.
    m.hapticsOnMark = Ref<SceneObject>(&on);
    m.hapticsOffMark = Ref<SceneObject>(&off);
    world.Step(kFrame);
    auto& haptics = world.Service<HapticsService>();
    ASSERT_TRUE(haptics.enabled()) << "on when nothing is stored";
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());

    m.toggleHapticsOnOff();
    EXPECT_EQ(sink.Starts().back().clip, "click");
    EXPECT_FALSE(haptics.enabled());
    // Returns false when nothing is played, so the switch has reached the service itself and not
    // just the manager's flag.
    EXPECT_FALSE(haptics.Vibrate());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());

    // A fresh world on the same data folder, as after a restart.
    World restarted{WorldDesc{.consoleLog = false}};
    // The first world is still alive, so the setting must already be in the folder; nothing here
    // waits for a shutdown to write it.
    restarted.EmplaceService<platform::store::Settings>(folder.Path());
    auto& o = restarted.CreateObject("Sound");
    o.SetActive(false);
    o.AddComponent<AudioSource>().playOnAwake = false;
    auto& again = o.AddComponent<SoundManager>();
    o.SetActive(true);
    auto& restartedHaptics = restarted.Service<HapticsService>();
    // A new service begins switched on. The stored value reaches it only with the manager's start
    // in the step below.
    ASSERT_TRUE(restartedHaptics.enabled());
    restarted.Step(kFrame);
    EXPECT_FALSE(again.isHapticsOn);
    EXPECT_FALSE(restartedHaptics.enabled()) << "the stored setting is applied at start";
    EXPECT_FALSE(restartedHaptics.Light());

    again.toggleHapticsOnOff();
    EXPECT_TRUE(restartedHaptics.enabled());
    // The fallback for a missing key is -1, so a 1 proves that the toggle wrote the setting.
    EXPECT_EQ(platform::store::Settings::Of(restarted).GetInt(SoundManager::kHapticsKey, -1), 1);
}

TEST_F(SoundManagerTest, TogglesFollowTheSettingsAndSwitchThemByTheirValue) {
    auto& m = Manager(Table());
    auto& soundRow = world.CreateUIObject("Sound Row").AddComponent<platform::ui::Toggle>();
    auto& hapticsRow = world.CreateUIObject("Haptics Row").AddComponent<platform::ui::Toggle>();
    m.soundToggle = Ref<platform::ui::Toggle>(&soundRow);
    m.hapticsToggle = Ref<platform::ui::Toggle>(&hapticsRow);
    // Stored before the first step, so that the manager's start finds it and shows the row as off.
    platform::store::Settings::Of(world).SetInt(SoundManager::kHapticsKey, 0);
    int notified = 0;
    // Counts changes on both rows. The manager has to set them without notifying, or merely
    // showing a setting would set off the rows' listeners.
    soundRow.onValueChanged.Add([&](bool) { ++notified; });
    hapticsRow.onValueChanged.Add([&](bool) { ++notified; });
    world.Step(kFrame);
    EXPECT_TRUE(soundRow.isOn);
    EXPECT_FALSE(hapticsRow.isOn) << "from the stored setting";
    EXPECT_EQ(notified, 0) << "showing the setting switches nothing";

    // A state the setting already has: no click, nothing stored.
    m.SetHapticsOn(false);
    m.SetSoundOn(true);
    EXPECT_TRUE(sink.Starts().empty());

    m.SetHapticsOn(true);
    EXPECT_EQ(sink.Starts().size(), 1u) << "the click";
    EXPECT_TRUE(hapticsRow.isOn);
    EXPECT_TRUE(world.Service<HapticsService>().enabled());
    EXPECT_EQ(platform::store::Settings::Of(world).GetInt(SoundManager::kHapticsKey, -1), 1);
    m.toggleSoundOnOff();
    EXPECT_FALSE(soundRow.isOn);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0);
    // Still 0 after two real switches: the rows follow a changed setting as quietly as they showed
    // the first one.
    EXPECT_EQ(notified, 0);
}

TEST_F(SoundManagerTest, BackgroundSoundRunsTheGameplayMusic) {
    Pool(1);
    // The returned manager isn't passed on; BackgroundSound is given no reference and has to find
    // it by itself.
    Manager(Table());
    auto& music = world.CreateObject("Music").AddComponent<BackgroundSound>();
    world.Step(kFrame);
    EXPECT_TRUE(sink.IsPlaying("music"));
    EXPECT_FLOAT_EQ(sink.Starts().back().params.volume, BackgroundSound::kMusicVolume);
    EXPECT_TRUE(sink.Starts().back().params.loop);

    // Switching the object off ends the music at once, without a world step.
    music.gameObject().SetActive(false);
    EXPECT_FALSE(sink.IsPlaying("music"));
}

}  // namespace
}  // namespace breakroom::game
