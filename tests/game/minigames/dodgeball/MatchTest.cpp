// The match: the manager's set-up around a spawned enemy, the opening show, the start, hearts
// taken by hits, the first knock-out deciding the result, and the two screens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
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
namespace {

using engine::CodeTemplate;
using platform::ui::Button;
using platform::ui::CanvasGroup;
using platform::vscript::EventBus;

// Records the named events it is subscribed to, in the order they arrive.
struct EventLog {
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
    std::vector<std::string> order;
    std::vector<std::unique_ptr<Entry>> entries;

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

class MatchScene : public DodgeballFixture {
public:
    PlayerIdentities& names = world.resources.Emplace<PlayerIdentities>("Names");
    EnemiesData& enemies = world.resources.Emplace<EnemiesData>("Enemies");
    LevelsData& levels = world.resources.Emplace<LevelsData>("Levels");
    engine::ObjectTemplate& figure2;
    EventBus& bus = EventBus::Of(world);
    EventLog events;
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
    int gameWon = 0, gameLost = 0;

    MatchScene() : figure2(world.resources.Add(character::MakeFigureTemplate("Figure2"))) {
        names.identities = {{"Rex"}};
        LevelData row;
        row.MinimumTimeForTeleport = 2.0f;
        row.MaximumTimeForTeleport = 3.0f;
        row.MinimumTimeHeld = 0.6f;
        row.MaximumTimeHeld = 0.7f;
        row.EnemyAccuracy = 7.0f;
        row.DodgeEnemyChance = 0.4f;
        row.GrabImmediately = true;
        levels.levels = {row};
        MakeBall(enemy, "EnemyBall", {0, 1.2f, 7.4f});
    }

    // The enemy template: the fixture's enemy body with no ball of its own.
    void AddEnemyTemplate(const std::string& name, bool competitor) {
        world.resources
            .Add(std::make_unique<CodeTemplate>(
                [this, competitor](engine::World& w, SceneObject* parent) -> SceneObject* {
                    SceneObject& root = w.CreateObject("Enemy", parent);
                    if (!competitor)
                        return &root;
                    EnemySide& s = enemy;
                    s.root = &root;
                    s.competitor = &root.AddComponent<EnemyCompetitor>();
                    MakeBody(s, *s.competitor, {0, 0, 0}, false);
                    SceneObject& t = w.CreateObject("Thrower", &root);
                    s.thrower = &t.AddComponent<EnemyThrower>();
                    s.competitor->thrower = s.thrower;
                    SceneObject& b = w.CreateObject("Brain", &root);
                    s.brain = &b.AddComponent<EnemyBrain>();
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
        spawnPoint->transform().SetRotation(Quat::Euler(0, 180, 0));
        behind = &world.CreateObject("EnemyBehind");
        behind->transform().SetPosition({0, 0, 9});
        leftHand = &world.CreateObject("LeftHandle");
        rightHand = &world.CreateObject("RightHandle");
        group = &world.CreateObject("Group").AddComponent<platform::camera::CameraTargetGroup>();

        show.object = &world.CreateObject("Show");
        show.object->SetActive(false);
        show.animator = &show.object->AddComponent<character::CharacterAnimator>();
        show.animator->models = {&figure};
        show.object->AddComponent<physics3d::CharacterController>();
        show.character = &show.object->AddComponent<character::Character>();
        swap = &show.object->AddComponent<SwapCharacterModel>();
        swap->character = show.character;
        swap->models = {&figure2, &figure};
        swap->changeModelTimes = changeModelTimes;
        swap->seconds = 0.1f;
        show.object->SetActive(true);

        SceneObject& canvas = world.CreateUIObject("Canvas");
        SceneObject& homeObject = world.CreateUIObject("Home", &canvas);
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
        screenGroup->alpha = 0;
        screen = &screenObject.AddComponent<GameplayWindow>();
        screen->canvasGroup = screenGroup;
        for (int i = 0; i < GameplayWindow::kHearts; ++i) {
            screen->playerLives[i] = &world.CreateUIObject("PlayerHeart", &screenObject);
            screen->enemyLives[i] = &world.CreateUIObject("EnemyHeart", &screenObject);
        }
        screen->enemyText = &world.CreateUIObject("EnemyName", &screenObject)
                                 .AddComponent<platform::ui::TextLabel>();

        SceneObject& m = world.CreateObject("Match");
        m.SetActive(false);
        manager = &m.AddComponent<DodgeBallGameManager>();
        manager->enemyData = &enemies;
        manager->levelsData = &levels;
        manager->swapCharacterModel = swap;
        manager->gameplayTargetGroup = group;
        manager->enemySpawnPoint = spawnPoint;
        manager->player = player.competitor;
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
        manager->onGameWon.Add([this] { ++gameWon; });
        manager->onGameLost.Add([this] { ++gameLost; });
        m.SetActive(true);
    }

    // Past the show (two models of 0.1 s each) and the enemy's name tag.
    void WaitOutShow() { Frames(20); }
    // Long enough for a punch (0.35 s) and a hit flash (0.3 s) to end.
    void WaitOutPunch() { Frames(25); }

    int ActiveHearts(const GameplayWindow::Hearts& hearts) const {
        int n = 0;
        for (const auto& h : hearts)
            n += h->activeSelf() ? 1 : 0;
        return n;
    }
};

class MatchTest : public ::testing::Test, protected MatchScene {
protected:
    void SetUp() override {
        AddEnemyTemplate("Rival", true);
        Build();
        Frames(1);
    }
    // Readied, shown, started by tapping the start button.
    void StartMatch() {
        WaitOutShow();
        ASSERT_TRUE(startButton->Press());
        Frames(1);
    }
};

TEST_F(MatchTest, FirstFrameReadiesTheEnemyHiddenWithTheLevelsTuning) {
    ASSERT_NE(manager->Enemy(), nullptr);
    EXPECT_EQ(manager->Enemy(), enemy.competitor);
    EXPECT_EQ(DodgeBallGameManager::Instance(), manager);
    EXPECT_FALSE(enemy.root->activeSelf()) << "hidden during the show";
    EXPECT_FALSE(startButton->interactable);
    EXPECT_TRUE(manager->HasEnemyProvided());
    EXPECT_TRUE(swap->IsSwapping());

    const Vec3 at = enemy.root->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.z, 8, 1e-4f);
    const Vec3 forward = enemy.root->transform().rotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(forward.z, -1, 1e-4f) << "faces the way the spawn point does";

    EXPECT_EQ(enemy.thrower->GetThrowable(), enemy.ball);
    EXPECT_EQ(enemy.ball->IgnoreList(), (std::vector<std::uint64_t>{enemy.root->GetInstanceID()}));
    EXPECT_EQ(enemy.brain->throwTimerRange, (Vec2{2, 3}));
    EXPECT_EQ(enemy.brain->heldTimeBeforeFireRange, (Vec2{0.6f, 0.7f}));
    EXPECT_EQ(enemy.brain->ThrowCountdown(), engine::kEpsilon) << "grabs immediately";

    EXPECT_GE(group->FindMember(enemy.pin->transform()), 0);
    ASSERT_EQ(enemy.pin->sourceCount(), 1);
    EXPECT_EQ(enemy.pin->sources[0].sourceTransform.Get(), behind);

    auto value = platform::vscript::GlobalVariables::Of(world).Get("dodgeChance").ConvertNumber();
    ASSERT_TRUE(value.has_value());
    EXPECT_FLOAT_EQ(*value, 0.4f);
}

TEST_F(MatchTest, ShowEndsOnTheLastModelThenShowsTheEnemyAndFreesTheButton) {
    WaitOutShow();
    EXPECT_FALSE(show.object->activeSelf()) << "the show hides itself";
    EXPECT_EQ(show.animator->modelTemplate(), &figure) << "(2 - 1) mod 2: the second model";
    EXPECT_TRUE(enemy.root->activeSelf());
    EXPECT_TRUE(startButton->interactable);
    EXPECT_EQ(screen->enemyText->text, "Rex") << "the enemy's name tag reaches the screen";
    EXPECT_FALSE(enemy.brain->gameObject().activeSelf()) << "no play before the start";
    EXPECT_FALSE(player.thrower->IsGameStarted());
}

TEST_F(MatchTest, TappingStartFadesTheHomeScreenAndStartsBothSidesOnce) {
    StartMatch();
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(started.invoker, &home->gameObject());
    EXPECT_FALSE(homeGroup->interactable);
    EXPECT_FALSE(homeGroup->blocksRaycasts);
    EXPECT_TRUE(enemy.brain->gameObject().activeInHierarchy());
    EXPECT_TRUE(player.thrower->IsGameStarted());
    Frames(15);
    EXPECT_FLOAT_EQ(homeGroup->alpha, 0);
    EXPECT_FLOAT_EQ(screenGroup->alpha, 1);
    EXPECT_TRUE(enemy.brain->IsHolding()) << "grab immediately: up to aim at once";
}

TEST_F(MatchTest, EachHitTakesTheNextHeartFromTheTop) {
    StartMatch();
    std::vector<int> playerHearts, enemyHearts;
    for (int hit = 0; hit < 2; ++hit) {
        player.competitor->TryDealDamage(1);
        enemy.competitor->TryDealDamage(1);
        WaitOutPunch();
        playerHearts.push_back(ActiveHearts(screen->playerLives));
        enemyHearts.push_back(ActiveHearts(screen->enemyLives));
        player.competitor->OnStandBackUp();
        enemy.competitor->OnStandBackUp();
        WaitOutPunch();
    }
    EXPECT_EQ(playerHearts, (std::vector<int>{2, 1}));
    EXPECT_EQ(enemyHearts, (std::vector<int>{2, 1}));
    EXPECT_FALSE(screen->playerLives[2]->activeSelf());
    EXPECT_FALSE(screen->playerLives[1]->activeSelf());
    EXPECT_TRUE(screen->playerLives[0]->activeSelf());
    EXPECT_FLOAT_EQ(screen->playerLives[0]->transform().localScale().x, 1);
}

TEST_F(MatchTest, AHitTheCompetitorIsImmuneToRemovesNoHeart) {
    StartMatch();
    player.competitor->TryDealDamage(1);
    player.competitor->TryDealDamage(1);  // still flashing
    WaitOutPunch();
    EXPECT_EQ(ActiveHearts(screen->playerLives), 2);
}

struct KnockOutCase {
    const char* name;
    bool enemyFirst;
};

class MatchKnockOutTest : public MatchTest, public ::testing::WithParamInterface<KnockOutCase> {};

// Both sides knocked out in the same frame: the first processed decides, and every result
// event is raised once.
TEST_P(MatchKnockOutTest, FirstKnockOutDecidesTheResultOnce) {
    StartMatch();
    const bool enemyFirst = GetParam().enemyFirst;
    FrameHook& hook = world.CreateObject("Hook").AddComponent<FrameHook>();
    bool done = false;
    hook.onUpdate = [&] {
        if (std::exchange(done, true))
            return;
        if (enemyFirst) {
            enemy.competitor->Kill();
            player.competitor->Kill();
        } else {
            player.competitor->Kill();
            enemy.competitor->Kill();
        }
    };
    Frames(2);
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_EQ(manager->HasPlayerWon(), enemyFirst);
    EXPECT_EQ(complete.count, 1);
    EXPECT_EQ(complete.invoker, &manager->gameObject());
    EXPECT_EQ(won.count, enemyFirst ? 1 : 0);
    EXPECT_EQ(lost.count, enemyFirst ? 0 : 1);
    EXPECT_EQ(gameWon, enemyFirst ? 1 : 0);
    EXPECT_EQ(gameLost, enemyFirst ? 0 : 1);
    const std::string result = enemyFirst ? "match-won" : "match-lost";
    EXPECT_EQ(events.order, (std::vector<std::string>{"match-start", "match-complete", result}));
}

INSTANTIATE_TEST_SUITE_P(Order, MatchKnockOutTest,
                         ::testing::Values(KnockOutCase{"EnemyFirst", true},
                                           KnockOutCase{"PlayerFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, OverStopsBothSidesAndLaterHitsLeaveTheHearts) {
    StartMatch();
    enemy.competitor->Kill();
    Frames(1);
    EXPECT_FALSE(enemy.brain->gameObject().activeSelf());
    EXPECT_FALSE(enemy.thrower->enabled());
    EXPECT_FALSE(player.thrower->enabled());
    EXPECT_FALSE(player.thrower->gameObject().activeSelf()) << "the aiming arrow goes";

    player.competitor->TryDealDamage(1);
    WaitOutPunch();
    EXPECT_EQ(player.competitor->HitPoints(), 2) << "the competitor still takes the hit";
    EXPECT_EQ(ActiveHearts(screen->playerLives), 3);
    player.competitor->OnStandBackUp();
    for (int i = 0; i < 2; ++i) {
        player.competitor->TryDealDamage(1);
        WaitOutPunch();
        player.competitor->OnStandBackUp();
    }
    EXPECT_FALSE(player.competitor->IsAlive());
    EXPECT_TRUE(manager->HasPlayerWon()) << "a second knock-out changes nothing";
    EXPECT_EQ(lost.count, 0);
    EXPECT_EQ(complete.count, 1);
}

TEST_F(MatchTest, DestroyedManagerNoLongerHearsTheStart) {
    ASSERT_EQ(bus.SubscriberCount("match-start"), 2u);  // the manager and the test's log
    world.Destroy(manager->gameObject());
    Frames(1);
    EXPECT_EQ(bus.SubscriberCount("match-start"), 1u);
}

// A catalogue row whose template has no competitor, or names no template: the match is not
// readied, but the show still runs and hides itself.
class NoEnemyTest : public ::testing::Test,
                    protected MatchScene,
                    public ::testing::WithParamInterface<bool> {};

TEST_P(NoEnemyTest, ShowStillRunsAndTheButtonKeepsItsState) {
    if (GetParam()) {
        AddEnemyTemplate("Prop", false);
    } else {
        EnemyData ghost;
        ghost.Template.templateName = "Nobody";
        enemies.EnemyDatas.push_back(ghost);
    }
    Build();
    Frames(1);
    EXPECT_EQ(manager->Enemy(), nullptr);
    EXPECT_FALSE(manager->HasEnemyProvided());
    EXPECT_TRUE(startButton->interactable);
    WaitOutShow();
    EXPECT_FALSE(show.object->activeSelf());
    EXPECT_TRUE(startButton->Press()) << "starting without an enemy is logged, not a crash";
    Frames(1);
    EXPECT_TRUE(player.thrower->IsGameStarted());
    player.competitor->TryDealDamage(1);
    WaitOutPunch();
    EXPECT_EQ(ActiveHearts(screen->playerLives), 3) << "no listeners were added";
}

INSTANTIATE_TEST_SUITE_P(Missing, NoEnemyTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "NoCompetitor" : "NoTemplate");
                         });

}  // namespace
}  // namespace breakroom::game::testing
