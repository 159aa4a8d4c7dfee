/*
 * Assembles a playable match in code and keeps pointers to its parts, so that tests can drive it
 * frame by frame and inspect the result. Constructing the scene prepares the resources, the
 * player, the enemy's ball and the event listeners; a test then registers enemy templates and
 * calls Build, which ends by activating the manager. The enemy's other parts do not exist until a
 * template runs, and the template writes them into the scene's `enemy` member. Templates,
 * callbacks and bus subscriptions hold pointers into the scene, so it must stay at one address and
 * outlive their use.
 */
#pragma once
// Test helpers: the dodgeball match scene around the fixture's player: an enemy template the
// manager spawns, the opening show, the start screen with its button, the match screen with
// its hearts, and the manager wired to them all, with a log of the named events it dispatches.

#include <memory>
#include <string>
#include <vector>

#include "game/minigames/dodgeball/DodgeBallGameManager.h"
#include "game/minigames/dodgeball/EnemiesData.h"
#include "game/minigames/dodgeball/GameplayWindow.h"
#include "game/minigames/dodgeball/HomeWindow.h"
#include "game/minigames/dodgeball/LevelsData.h"
#include "game/minigames/dodgeball/PlayerIdentities.h"
#include "game/minigames/dodgeball/SwapCharacterModel.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/vscript/EventBus.h"
#include "platform/vscript/GlobalVariables.h"
#include "tests/game/minigames/dodgeball/DodgeballFixture.h"

namespace breakroom::game::testing {

using engine::CodeTemplate;
using platform::ui::Button;
using platform::ui::CanvasGroup;
using platform::vscript::EventBus;

// Records the named events it is subscribed to, in the order they arrive.
struct EventLog {
    // One subscription. Besides its own count and latest invoker it holds a pointer back to the
    // log, through which all entries append to the same `order`; the log must therefore not move
    // once something listens.
    struct Entry {
        EventLog* log;
        std::string name;
        int count = 0;
        SceneObject* invoker = nullptr;
        void Heard(SceneObject* o) {
            ++count;
            invoker = o;
            log->order.push_back(name);
        }
    };
    // Shared by all entries, which is what lets a test check that one event came before another;
    // the counts alone could not show it.
    std::vector<std::string> order;
    // Held by pointer because the bus is bound to an entry's address and Listen hands out a
    // reference. Both would dangle if entries lay in the vector itself and it grew.
    std::vector<std::unique_ptr<Entry>> entries;

    // Stores the entry first and binds the stored one, so the subscription refers to an object
    // that lives as long as the log.
    Entry& Listen(EventBus& bus, const std::string& name) {
        entries.push_back(std::make_unique<Entry>(Entry{this, name}));
        bus.Subscribe(name, EventBus::Subscriber::Bind<&Entry::Heard>(*entries.back()));
        return *entries.back();
    }
};

// A show character of its own, so that the model swaps leave the competitors' bodies alone.
struct ShowCharacter {
    SceneObject* object = nullptr;
    character::CharacterAnimator* animator = nullptr;
    character::Character* character = nullptr;
};

// Members are initialised in the order they are declared, and later ones rely on earlier ones: the
// listeners need both `bus` and `events`, and everything needs the world from the base class. Keep
// that order when adding members. The plain pointers stay null until Build fills them.
class MatchScene : public DodgeballFixture {
public:
    PlayerIdentities& names = world.resources.Emplace<PlayerIdentities>("Names");
    EnemiesData& enemies = world.resources.Emplace<EnemiesData>("Enemies");
    LevelsData& levels = world.resources.Emplace<LevelsData>("Levels");
    // A second model beside the fixture's `figure`, so that the show has two different templates
    // to swap between. Being a reference, it has to be bound in the constructor's initialiser
    // list.
    engine::ObjectTemplate& figure2;
    EventBus& bus = EventBus::Of(world);
    EventLog events;
    // These names must equal the event IDs that Build gives the manager; if one differs, its
    // entry's count stays at 0.
    EventLog::Entry& started = events.Listen(bus, "match-start");
    EventLog::Entry& complete = events.Listen(bus, "match-complete");
    EventLog::Entry& won = events.Listen(bus, "match-won");
    EventLog::Entry& lost = events.Listen(bus, "match-lost");

    PlayerSide player = MakePlayer();
    EnemySide enemy;  // filled when the manager spawns it
    SceneObject* spawnPoint = nullptr;
    SceneObject* behind = nullptr;
    SceneObject* leftHand = nullptr;
    SceneObject* rightHand = nullptr;
    platform::camera::CameraTargetGroup* group = nullptr;
    ShowCharacter show;
    SwapCharacterModel* swap = nullptr;
    HomeWindow* home = nullptr;
    Button* startButton = nullptr;
    CanvasGroup* homeGroup = nullptr;
    GameplayWindow* screen = nullptr;
    CanvasGroup* screenGroup = nullptr;
    DodgeBallGameManager* manager = nullptr;
    // Counted from the manager's own callbacks, independently of the `won` and `lost` entries,
    // which hear the bus.
    int gameWon = 0, gameLost = 0;

    MatchScene() : figure2(world.resources.Add(character::MakeFigureTemplate("Figure2"))) {
        // With a single name to draw from, the enemy's identity is predictable despite the random
        // choice.
        names.identities = {{"Rex"}};
        LevelData row;
        // Minimum and maximum differ here, so timings fall somewhere in a range and tests cannot
        // count on an exact frame. GrabImmediately below makes the first rise come at once instead
        // of after 2 to 3 seconds.
        row.MinimumTimeForTeleport = 2.0f;
        row.MaximumTimeForTeleport = 3.0f;
        row.MinimumTimeHeld = 0.6f;
        row.MaximumTimeHeld = 0.7f;
        row.EnemyAccuracy = 7.0f;
        row.DodgeEnemyChance = 0.4f;
        row.GrabImmediately = true;
        // With one row the tuning is the same at every level: past the last row the draw is
        // random, but there is just this row to draw.
        levels.levels = {row};
        // The ball belongs to the scene, not to the enemy template, so it exists before an enemy
        // is spawned and Build can hand it to the manager.
        MakeBall(enemy, "EnemyBall", {0, 1.2f, 7.4f});
    }

    // The enemy template: the fixture's enemy body with no ball of its own.
    void AddEnemyTemplate(const std::string& name, bool competitor) {
        // Registers the template and a catalogue row under the same name, which is how the
        // catalogue finds it. Passing false for `competitor` yields a bare object, for tests of a
        // spawn that finds no enemy.
        world.resources
            .Add(std::make_unique<CodeTemplate>(
                [this, competitor](engine::World& w, SceneObject* parent) -> SceneObject* {
                    SceneObject& root = w.CreateObject("Enemy", parent);
                    if (!competitor)
                        return &root;
                    // Refers to the scene's member, so each run overwrites the parts recorded by
                    // the one before and `enemy` describes the latest spawn. The ball set in the
                    // constructor is left as it is.
                    EnemySide& s = enemy;
                    s.root = &root;
                    s.competitor = &root.AddComponent<EnemyCompetitor>();
                    MakeBody(s, *s.competitor, {0, 0, 0}, false);
                    SceneObject& t = w.CreateObject("Thrower", &root);
                    s.thrower = &t.AddComponent<EnemyThrower>();
                    s.competitor->thrower = s.thrower;
                    SceneObject& b = w.CreateObject("Brain", &root);
                    s.brain = &b.AddComponent<EnemyBrain>();
                    // A brain on an inactive object does not run, so the enemy stays idle until
                    // its competitor switches the brain on.
                    b.SetActive(false);
                    s.competitor->brain = s.brain;
                    return &root;
                }))
            .SetName(name);
        EnemyData row;
        row.Template.templateName = name;
        enemies.EnemyDatas.push_back(row);
    }

    // Everything the match scene holds; the manager wakes last.
    void Build(int changeModelTimes = 2) {
        spawnPoint = &world.CreateObject("EnemySpawn");
        spawnPoint->transform().SetPosition({0, 0, 8});
        // A half turn makes the spawn point face down the z axis, from z 8 towards the ball at z
        // 7.4.
        spawnPoint->transform().SetRotation(Quat::Euler(0, 180, 0));
        behind = &world.CreateObject("EnemyBehind");
        behind->transform().SetPosition({0, 0, 9});
        leftHand = &world.CreateObject("LeftHandle");
        rightHand = &world.CreateObject("RightHandle");
        group = &world.CreateObject("Group").AddComponent<platform::camera::CameraTargetGroup>();

        show.object = &world.CreateObject("Show");
        // Inactive while its components are added and filled in, so that they wake with their
        // models and settings in place.
        show.object->SetActive(false);
        show.animator = &show.object->AddComponent<character::CharacterAnimator>();
        show.animator->models = {&figure};
        show.object->AddComponent<physics3d::CharacterController>();
        show.character = &show.object->AddComponent<character::Character>();
        swap = &show.object->AddComponent<SwapCharacterModel>();
        swap->character = show.character;
        // The animator starts with `figure`, so putting `figure2` first makes the first swap a
        // real change of model.
        swap->models = {&figure2, &figure};
        // The show lasts this many steps of 0.1 s, 0.2 s by default. WaitOutShow is sized for the
        // default, so a test that asks for more changes has to wait longer.
        swap->changeModelTimes = changeModelTimes;
        swap->seconds = 0.1f;
        show.object->SetActive(true);

        SceneObject& canvas = world.CreateUIObject("Canvas");
        SceneObject& homeObject = world.CreateUIObject("Home", &canvas);
        // Switched off for the same reason as the show character: the window should wake with its
        // group and button already set.
        homeObject.SetActive(false);
        homeGroup = &homeObject.AddComponent<CanvasGroup>();
        startButton = &world.CreateUIObject("Start", &homeObject).AddComponent<Button>();
        home = &homeObject.AddComponent<HomeWindow>();
        home->canvasGroup = homeGroup;
        home->button = startButton;
        home->onStartGameEventID = "Match Start";
        homeObject.SetActive(true);

        SceneObject& screenObject = world.CreateUIObject("Gameplay", &canvas);
        screenGroup = &screenObject.AddComponent<CanvasGroup>();
        // Starts fully transparent, so a test can tell from the alpha whether the match screen has
        // been brought up.
        screenGroup->alpha = 0;
        screen = &screenObject.AddComponent<GameplayWindow>();
        screen->canvasGroup = screenGroup;
        // Fills every slot on both sides, which ActiveHearts relies on, as it follows each pointer
        // without a check.
        for (int i = 0; i < GameplayWindow::kHearts; ++i) {
            screen->playerLives[i] = &world.CreateUIObject("PlayerHeart", &screenObject);
            screen->enemyLives[i] = &world.CreateUIObject("EnemyHeart", &screenObject);
        }
        screen->enemyText = &world.CreateUIObject("EnemyName", &screenObject)
                                 .AddComponent<platform::ui::TextLabel>();

        SceneObject& m = world.CreateObject("Match");
        // The manager is added to an inactive object so that it does not wake before all the
        // references below are set.
        m.SetActive(false);
        manager = &m.AddComponent<DodgeBallGameManager>();
        manager->enemyData = &enemies;
        manager->levelsData = &levels;
        manager->swapCharacterModel = swap;
        manager->gameplayTargetGroup = group;
        manager->enemySpawnPoint = spawnPoint;
        manager->player = player.competitor;
        // The ball made in the constructor; a spawned enemy brings none of its own.
        manager->enemyThrowable = enemy.ball;
        manager->enemyBehindTransform = behind;
        manager->enemyLeftHandHandle = leftHand;
        manager->enemyRightHandHandle = rightHand;
        manager->homeWindow = home;
        manager->gameplayWindow = screen;
        manager->onStartGameEventID = "match-start";
        manager->onGameplayCompleteEventID = "match-complete";
        manager->onGameOverWonEventID = "match-won";
        manager->onGameOverLostEventID = "match-lost";
        manager->dodgeChanceProperty = platform::vscript::VariableReference::Global("dodgeChance");
        // Attached before the object is activated, so no result can be raised before the counters
        // listen.
        manager->onGameWon.Add([this] { ++gameWon; });
        manager->onGameLost.Add([this] { ++gameLost; });
        // The last step: the manager wakes here, with the windows, the show and the player already
        // in place.
        m.SetActive(true);
    }

    // Past the show (two models of 0.1 s each) and the enemy's name tag.
    void WaitOutShow() { Frames(20); }
    // Long enough for a punch (0.35 s) and a hit flash (0.3 s) to end.
    void WaitOutPunch() { Frames(25); }

    // Counts by each heart's own flag, so the result does not depend on whether the screen around
    // them is showing.
    int ActiveHearts(const GameplayWindow::Hearts& hearts) const {
        int n = 0;
        for (const auto& h : hearts)
            n += h->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace breakroom::game::testing
