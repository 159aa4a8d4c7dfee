/*
 * Plays whole levels unattended: a tap on the menu's Play button, a bot in the minigame that comes
 * up, then the way back to the menu. Create builds the world and brings up the menu; PlayLevel
 * runs one level, mostly inside StepUntil, which drives Step a frame at a time until a condition
 * holds. Step keeps the tally of cash and popups, while the log sink and the analytics listener
 * add warnings, errors and adverts. RunAutoplay loops over the levels and turns their outcomes
 * into printed lines and an exit code.
 */
#include "app/Autoplay.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "app/Headless.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameManager.h"
#include "game/flow/MiniGamesData.h"
#include "game/flow/MinigameBots.h"
#include "game/flow/SimpleMinigame.h"
#include "game/services/analytics/AnalyticManager.h"
#include "game/ui/popup/WindowPopup.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIInput.h"

namespace breakroom::app {

using namespace platform;

namespace {

// The finger the autoplay taps the menu's Play button with.
constexpr int kTapPointer = 1;
// The analytics event of an advert watched to its end.
constexpr std::string_view kAdWatchedEvent = "ad_watched";

}  // namespace

// The order matters: the data folder comes before the world, whose options it supplies, and the
// listeners come before the menu loads, so that what happens during that load is tallied and the
// menu gets its screen bots. An error return destroys the half-made object, and the destructor
// unhooks what was added.
engine::Result<std::unique_ptr<Autoplay>> Autoplay::Create(const CommonOptions& common,
                                                           const AutoplaySettings& settings) {
    std::unique_ptr<Autoplay> a(new Autoplay());
    a->_settings = settings;
    a->_data = std::make_unique<RunDataFolder>(common, "play");
    auto made = MakeGameWorld(a->_data->options());
    if (!made)
        return made.GetError();
    a->_game = std::move(*made);
    engine::World& world = *a->_game.world;
    if (!world.scenes().HasScene(kMenuSceneName))
        return engine::Error{
            fmt::format("the content has no scene '{}' to start from", kMenuSceneName)};
    // The log's warnings and errors, and the ads watched, go into the run's tally.
    a->_logSink = world.log.AddSink([a = a.get()](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Warning)
            ++a->_tally.warnings;
        else if (level == engine::LogLevel::Error)
            ++a->_tally.errors;
    });
    // This event is static, shared by the whole process rather than owned by the world, so the
    // listener would outlive this object if the destructor did not remove it. The raw pointer it
    // holds stays valid when the unique_ptr is handed to the caller, since the object itself does
    // not move.
    a->_analyticsListener =
        game::AnalyticManager::OnEventQueued.Add([a = a.get()](std::string_view name) {
            if (name == kAdWatchedEvent)
                ++a->_tally.ads;
        });
    // The popup count is static too, so the run's own figure is the difference from this starting
    // value.
    a->_popupsAtStart = game::WindowPopup::ShownCount();
    // Screen bots join every scene the flow loads, the menu included.
    world.scenes().sceneLoaded.Add(
        [a = a.get()](engine::Scene&, engine::LoadSceneMode) { a->_sceneLoaded = true; });
    if (!world.scenes().LoadSceneNow(kMenuSceneName))
        return engine::Error{
            fmt::format("the scene '{}' could not be loaded (see the log)", kMenuSceneName)};
    // The menu's first frame: it adds the screen bots, and after it the balance can be read.
    a->Step();
    // The balance the run starts from (a new player's first) is neither earned nor spent.
    a->_lastCash = a->Cash();
    // That first Step compared the balance with a _lastCash of 0, so a player starting with 500
    // was booked as having earned 500. Clearing both sums takes this out again.
    a->_tally.cashEarned = a->_tally.cashSpent = 0;
    return a;
}

// The listeners go first because they write into this object's tally, and shutting the world down
// could still log or raise events. The data folder goes last, as the world stores its data there
// until it is gone. The world is null when Create failed to make one.
Autoplay::~Autoplay() {
    game::AnalyticManager::OnEventQueued.Remove(_analyticsListener);
    if (_game.world) {
        _game.world->log.RemoveSink(_logSink);
        _game.world->Shutdown();
    }
    _game.world.reset();
    _data.reset();
}

void Autoplay::Step() {
    engine::World& world = *_game.world;
    // The scene listener only raises a flag; the bots are added here, outside the load, and before
    // the step, so they are in place for the new scene's next frame. The flag is lowered first, so
    // that a load during the step below raises it anew for the next call.
    if (_sceneLoaded) {
        _sceneLoaded = false;
        game::MinigameBots::Of(world).AddScreenBots(world, {.skill = _settings.skill});
    }
    world.Step(kHeadlessFrameTime);
    // Only the net change over a frame is seen: earning 50 and spending 20 within one frame counts
    // as 30 earned. An unchanged balance takes the else branch and adds 0.
    const std::int32_t cash = Cash();
    if (cash > _lastCash)
        _tally.cashEarned += cash - _lastCash;
    else
        _tally.cashSpent += _lastCash - cash;
    _lastCash = cash;
    _tally.popups = game::WindowPopup::ShownCount() - _popupsAtStart;
    // The count is raised before the test, so the first call comes at frame 120, then 240 and so
    // on, about every two simulated seconds. PlayLevel sets the count back to 0 for each level.
    if (++_levelFrames % kProgressFrames == 0 && onFrames)
        onFrames(_levelFrames);
}

// The condition is tested before each step, so one that already holds costs no frame, and once
// more after the last step, so a change in that frame still counts. On true no frame has passed
// since the test, and callers may rely on what it saw.
bool Autoplay::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        Step();
    }
    return done();
}

std::int32_t Autoplay::Level() const {
    return game::LevelsManager::CurrentLevel();
}

std::int32_t Autoplay::Cash() const {
    // Without a live controller the balance is read from the stored settings, 0 when nothing is
    // stored yet, so the tally can go on in scenes that lack one.
    if (auto* cash = game::CurrencyController::Instance())
        return cash->CurrentMoney();
    return store::Settings::Of(*_game.world).GetInt(game::CurrencyController::kMoneyKey, 0);
}

// True only when a tap at the button's centre would land on it in the present frame: the menu is
// active with no load pending, the button is enabled and interactable, and the hit test finds it
// on top.
bool Autoplay::PlayButtonPressable() {
    engine::World& world = *_game.world;
    if (world.scenes().activeSceneName() != kMenuSceneName || world.scenes().HasPendingLoads())
        return false;
    engine::SceneObject* canvas = world.FindObject("Canvas");
    engine::SceneObject* play = canvas ? canvas->Find("Play") : nullptr;
    ui::Button* button = play ? play->GetComponent<ui::Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable())
        return false;
    const std::optional<engine::Vec2> centre = MenuPlayButtonCentre(world);
    if (!centre)
        return false;
    // Only when nothing covers it (a popup, the fade): the topmost graphic there is the
    // button's own or one of its children's.
    const ui::UIHit hit = world.Service<ui::UIInput>().HitTest(*centre);
    // The hit may be a child of the button, such as its label, so the walk goes up the parents
    // until it meets the button. Something covering it has other ancestors and runs out at the
    // root; a miss skips the loop.
    for (const engine::SceneObject* o = hit ? &hit.graphic->gameObject() : nullptr; o;
         o = o->parent()) {
        if (o == play)
            return true;
    }
    return false;
}

// Asks the world rather than the flow: no load may be pending, a MinigameManager must exist, and
// the active scene must be in the catalogue. Until all three hold the name is empty, which
// PlayLevel takes as "keep waiting".
std::string Autoplay::MinigameInPlace() {
    engine::World& world = *_game.world;
    if (world.scenes().HasPendingLoads() || !world.FindFirstObjectByType<game::MinigameManager>())
        return {};
    const std::string& scene = world.scenes().activeSceneName();
    auto* catalogue = world.resources.Load<game::MiniGamesData>(game::MiniGamesData::kResourceName);
    std::vector<game::Data>* list = catalogue ? catalogue->dataList() : nullptr;
    if (!list)
        return {};
    // Minigames sharing a scene differ by their level template.
    const game::Data* found = nullptr;
    // An entry whose template object is in the world wins at once. Otherwise the first entry for
    // the scene stands: with A and B sharing a scene, B's template present gives B, and neither
    // present gives A, the earlier one.
    for (const game::Data& d : *list) {
        if (d.sceneName != scene)
            continue;
        if (!d.templateName.empty() && world.FindObject(d.templateName))
            return d.name;
        if (!found)
            found = &d;
    }
    return found ? found->name : std::string();
}

// Loads the menu directly instead of going through the flow, for levels that will bring no result.
// The Step gives the menu its screen bots and its first frame.
engine::Result<void> Autoplay::BackToMenu() {
    engine::World& world = *_game.world;
    if (!world.scenes().LoadSceneNow(kMenuSceneName))
        return engine::Error{
            fmt::format("the scene '{}' could not be loaded (see the log)", kMenuSceneName)};
    Step();
    return {};
}

// Expects the menu to be the active scene or on its way, and leaves it active on success, so that
// calls can follow one another. An error return can leave the world in another scene.
engine::Result<AutoplayLevel> Autoplay::PlayLevel() {
    engine::World& world = *_game.world;
    AutoplayLevel level;
    level.number = ++_played;
    _levelFrames = 0;

    // The menu: a finger taps Play once nothing covers it.
    if (!StepUntil([this] { return PlayButtonPressable(); }, _settings.maxFramesBetweenScreens)) {
        return engine::Error{
            fmt::format("the menu's Play button was not pressable within {} frames (the "
                        "scene is '{}')",
                        _settings.maxFramesBetweenScreens, world.scenes().activeSceneName())};
    }
    // The centre is there for certain: PlayButtonPressable has just found it, and no frame has run
    // since.
    const engine::Vec2 play = *MenuPlayButtonCentre(world);
    pointer::FeedPointer(world, kTapPointer, pointer::PointerPhase::Down, play);
    // One frame passes between Down and Up, so the press and the release fall in different frames.
    // The release is taken up by the first step of the wait below.
    Step();
    pointer::FeedPointer(world, kTapPointer, pointer::PointerPhase::Up, play);

    // The level's minigame, loaded behind its fade with its template.
    if (!StepUntil([&] { return !(level.minigame = MinigameInPlace()).empty(); },
                   _settings.maxFramesBetweenScreens)) {
        return engine::Error{
            fmt::format("after Play no minigame of the catalogue came up within {} frames "
                        "(the scene is '{}')",
                        _settings.maxFramesBetweenScreens, world.scenes().activeSceneName())};
    }
    // Looked up by catalogue name, not by scene, because minigames sharing a scene may have
    // different bots.
    const game::MinigameBots::AddBot* bot =
        game::MinigameBots::Of(world).FindMinigameBot(level.minigame);
    if (!bot) {
        // Nothing plays it: leave it for the menu before it can report anything.
        level.outcome = LevelOutcome::Skipped;
        if (auto back = BackToMenu(); !back)
            return back.GetError();
    } else {
        (*bot)(world, {.skill = _settings.skill});
        // The minigame object may not exist yet at this point; the wait below looks again each
        // frame until it does. Time spent waiting for it counts towards the level's seconds.
        auto* minigame = world.FindFirstObjectByType<game::SimpleMinigame>();
        const float start = world.time.time();
        const bool decided = StepUntil(
            [&] {
                if (!minigame)
                    minigame = world.FindFirstObjectByType<game::SimpleMinigame>();
                return minigame && minigame->resultReported();
            },
            _settings.maxFramesPerMinigame);
        level.seconds = world.time.time() - start;
        // Too slow is not an error: the minigame is abandoned and the run goes on, with
        // RunAutoplay's exit code showing it at the end.
        if (!decided) {
            level.outcome = LevelOutcome::Unfinished;
            if (auto back = BackToMenu(); !back)
                return back.GetError();
        } else {
            // The pointer cannot be null here, since the wait ends with true only once it was
            // found and had reported.
            level.outcome = minigame->lastResult() ? LevelOutcome::Won : LevelOutcome::Lost;
            // The flow takes the player on: the next minigame of the level, or the menu.
            if (!StepUntil(
                    [&] {
                        return world.scenes().activeSceneName() == kMenuSceneName &&
                               !world.scenes().HasPendingLoads();
                    },
                    _settings.maxFramesBetweenScreens)) {
                return engine::Error{
                    fmt::format("after the result of {} the menu did not come back within {} "
                                "frames (the scene is '{}')",
                                level.minigame, _settings.maxFramesBetweenScreens,
                                world.scenes().activeSceneName())};
            }
            Step();  // the menu's first frame
        }
    }
    // Read back in the menu whatever the outcome, so what the flow granted or charged on the way
    // there is included.
    level.levelAfter = Level();
    level.cashAfter = Cash();
    return level;
}

std::string ToString(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Won:
            return "won";
        case LevelOutcome::Lost:
            return "lost";
        case LevelOutcome::Skipped:
            return "skipped";
        case LevelOutcome::Unfinished:
            return "unfinished";
    }
    // Reached only by a value outside the enumeration, such as a bad cast; the switch covers every
    // outcome.
    return "?";
}

// counts is indexed by LevelOutcome, so its order must stay won, lost, skipped, unfinished. The
// array parameter is really a pointer and its size goes unchecked: the caller must pass four
// elements.
std::string FormatAutoplaySummary(int levels, const int counts[4], float seconds,
                                  std::int32_t level, std::int32_t cash, const AutoplayTally& t,
                                  std::uint64_t seed) {
    return fmt::format(
        "play: levels={} won={} lost={} skipped={} unfinished={} time={:.2f} level={} cash={} "
        "earned={} spent={} popups={} ads={} warnings={} errors={} seed={}",
        levels, counts[0], counts[1], counts[2], counts[3], seconds, level, cash, t.cashEarned,
        t.cashSpent, t.popups, t.ads, t.warnings, t.errors, seed);
}

std::string FormatAutoplayLevel(const AutoplayLevel& l, int levels) {
    std::string line =
        fmt::format("level {}/{}: minigame={} result={} time={:.2f} level={} cash={}", l.number,
                    levels, l.minigame, ToString(l.outcome), l.seconds, l.levelAfter, l.cashAfter);
    if (l.outcome == LevelOutcome::Skipped)
        line += " (no bot plays this minigame yet)";
    if (l.outcome == LevelOutcome::Unfinished)
        line += " (no result in time)";
    return line;
}

namespace {

// A progress bar on the terminal's standard error, redrawn in place; standard output keeps
// only the lines.
class ProgressBar {
public:
    // The bar is off for a single level and when standard error (descriptor 2) is not a terminal,
    // which keeps the control codes out of redirected logs.
    explicit ProgressBar(int levels) : _levels(levels), _on(levels > 1 && ::isatty(2)) {}
    ~ProgressBar() { Clear(); }
    void Draw(int done, int frames) {
        if (!_on)
            return;
        constexpr int kWidth = 30;
        // Whole-number division: 2 of 5 levels done fills 2 * 30 / 5 = 12 of the 30 places. done
        // must not pass _levels, or the count of dots would go negative.
        const int filled = done * kWidth / _levels;
        // The carriage return and the erase code wipe the line before it is redrawn, and no
        // newline follows, so the next Draw or Clear lands on the same line.
        std::fprintf(stderr, "\r\033[K[%s%s] %d/%d levels, level %d at %.0f s",
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), done,
                     _levels, done + 1, static_cast<double>(frames) * kHeadlessFrameTime);
        std::fflush(stderr);
    }
    void Clear() {
        if (!_on)
            return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }

private:
    int _levels;
    bool _on;
};

}  // namespace

int RunAutoplay(const CommonOptions& common, const AutoplaySettings& settings) {
    auto made = Autoplay::Create(common, settings);
    if (!made) {
        std::fprintf(stderr, "breakroom play: %s\n", made.ErrorMessage().c_str());
        return 1;
    }
    std::unique_ptr<Autoplay> autoplay = std::move(*made);
    std::puts(fmt::format("play: {} level{} from the menu, seed {}; {}", settings.levels,
                          settings.levels == 1 ? "" : "s", common.seed, autoplay->data().Notice())
                  .c_str());
    std::fflush(stdout);
    // Indexed by LevelOutcome, in the order FormatAutoplaySummary expects.
    int counts[4] = {};
    std::map<std::string, std::pair<int, int>> perMinigame;  // won, lost by name
    int done = 0;
    ProgressBar bar(settings.levels);
    // done and bar are held by reference, so a redraw in the middle of a level shows the current
    // number of finished levels.
    autoplay->onFrames = [&](int frames) { bar.Draw(done, frames); };
    bool stalled = false;
    for (; done < settings.levels; ++done) {
        bar.Draw(done, 0);
        auto played = autoplay->PlayLevel();
        if (!played) {
            bar.Clear();
            std::fprintf(stderr, "breakroom play: level %d: %s\n", done + 1,
                         played.ErrorMessage().c_str());
            // The break skips the loop's ++done, so a stall in level 3 leaves done at 2 and the
            // summary below, still printed, speaks of two levels.
            stalled = true;
            break;
        }
        const AutoplayLevel& level = *played;
        ++counts[static_cast<int>(level.outcome)];
        if (level.outcome == LevelOutcome::Won)
            ++perMinigame[level.minigame].first;
        else if (level.outcome == LevelOutcome::Lost)
            ++perMinigame[level.minigame].second;
        // The bar is wiped before the level's line is printed; otherwise the two would run
        // together on a terminal that shows both streams.
        bar.Clear();
        std::puts(FormatAutoplayLevel(level, settings.levels).c_str());
        std::fflush(stdout);
    }
    bar.Clear();
    for (const auto& [name, results] : perMinigame)
        std::puts(
            fmt::format("play: minigame={} won={} lost={}", name, results.first, results.second)
                .c_str());
    std::puts(FormatAutoplaySummary(done, counts, autoplay->world().time.time(), autoplay->Level(),
                                    autoplay->Cash(), autoplay->tally(), common.seed)
                  .c_str());
    // The conditional applies to the whole "or": a stall or at least one unfinished level gives 1.
    // Lost and skipped levels do not count as failures.
    return stalled || counts[static_cast<int>(LevelOutcome::Unfinished)] > 0 ? 1 : 0;
}

}  // namespace breakroom::app
