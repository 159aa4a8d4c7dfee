// The bot plays as a person does, through the pointer feed only: it aims drags that hit the
// enemy, throws at any skill, keeps its finger off the screen while it cannot throw, taps the
// start button once it can be pressed, and plays the same match for the same seed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/minigames/dodgeball/BallReturn.h"
#include "game/minigames/dodgeball/DodgeballBot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/game/minigames/dodgeball/MatchScene.h"

namespace breakroom::game::testing {
namespace {

// What the scene's content does between throws: a ball that has flown for a second goes back
// to its thrower's hand, and a fallen competitor whose flash has ended gets up.
class SceneGlue : public engine::Component {
public:
    Side* player = nullptr;
    Side* enemy = nullptr;
    BaseCompetitor* playerCompetitor = nullptr;
    BaseCompetitor* enemyCompetitor = nullptr;
    Vec3 hand;
    bool returnsBall = true;
    int flightFrames = 0;

protected:
    void Update() override {
        if (returnsBall && !player->ballBody->isKinematic && ++flightFrames > 50) {
            player->ballBody->SetKinematic(true);
            player->ballBody->SetVelocity(Vec3::Zero());
            player->ball->transform().SetPosition(hand);
            flightFrames = 0;
        }
        for (BaseCompetitor* c : {playerCompetitor, enemyCompetitor}) {
            if (c->IsAlive() && c->IsFallen() && !c->IsFlashing())
                c->OnStandBackUp();
        }
    }
};

// The fixture's two sides with a passive enemy (its brain stays asleep) and the bot. The
// player's ball falls once thrown, and its arrow leans towards the enemy (a drag up the screen
// lobs the ball over the enemy's own ball at the enemy), as in the match scene.
class BotMatch : public DodgeballFixture {
public:
    PlayerSide player = MakePlayer();
    EnemySide enemy = MakeEnemy();
    DodgeballBot* bot = nullptr;
    SceneGlue* glue = nullptr;
    // Every finger down and up the touch layer saw, as "down 1 (540, 700)".
    std::vector<std::string> touches;
    int downs = 0;

    // `heldInHand`: the ball is held at a hand the character carries, as the match scene does
    // it, so that it turns with the character when the arrow turns it.
    explicit BotMatch(float skill, bool heldInHand = false) {
        player.thrower->gameObject().transform().SetLocalRotation(Quat::Euler(60, 0, 0));
        player.thrower->maxThrowForce = 14.0f;
        player.ballBody->SetUseGravity(true);
        player.thrower->dragDistanceMinCull = 5;
        SceneObject& b = world.CreateObject("Bot");
        b.SetActive(false);
        bot = &b.AddComponent<DodgeballBot>();
        bot->skill = skill;
        glue = &b.AddComponent<SceneGlue>();
        glue->player = &player;
        glue->enemy = &enemy;
        glue->playerCompetitor = player.competitor;
        glue->enemyCompetitor = enemy.competitor;
        glue->hand = player.ball->transform().position();
        if (heldInHand) {
            SceneObject& hand = world.CreateObject("Hand", player.characterObject);
            hand.transform().SetLocalPosition({0.3f, 1.2f, 0.15f});
            auto& held = player.thrower->gameObject().AddComponent<BallReturn>();
            held.thrower = player.thrower;
            held.hand = &hand;
            glue->returnsBall = false;
        }
        b.SetActive(true);
        input.onFingerDown.Add([this](platform::input::Finger& f) { Note("down", f); });
        input.onFingerUp.Add([this](platform::input::Finger& f) { Note("up", f); });
        Frames(1);
        player.thrower->GameStart();
    }
    void Note(const char* what, const platform::input::Finger& f) {
        downs += f.down ? 1 : 0;
        touches.push_back(std::string(what) + " " + std::to_string(f.index) + " (" +
                          std::to_string(f.screenPosition.x) + ", " +
                          std::to_string(f.screenPosition.y) + ")");
    }
    // Frames until `done` holds or `seconds` have passed; whether it holds.
    template <typename Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }
};

class BotAims : public ::testing::TestWithParam<bool> {};

TEST_P(BotAims, SkillOneKnocksOutAPassiveEnemyWithTheThrowsItPlanned) {
    BotMatch m(1.0f, GetParam());
    ASSERT_TRUE(m.RunUntil([&] { return m.bot->IsTouching(); }, 5)) << "touches within 5 s";
    ASSERT_TRUE(m.RunUntil([&] { return !m.player.ballBody->isKinematic; }, 2));
    // Read after the first physics step: gravity has had one step on the height.
    const Vec3 launch = m.player.ballBody->velocity();
    const Vec3 planned = m.bot->PlannedLaunch();
    EXPECT_NEAR(launch.x, planned.x, 0.01f * planned.Magnitude());
    EXPECT_NEAR(launch.z, planned.z, 0.01f * planned.Magnitude());
    EXPECT_NEAR(launch.y, planned.y, 0.25f) << "the drag made the throw it was planned for";
    EXPECT_EQ(m.player.thrower->HeldFingerIndex(), -1) << "lifted";

    EXPECT_TRUE(m.RunUntil([&] { return !m.enemy.competitor->IsAlive(); }, 30))
        << "hit points left " << m.enemy.competitor->HitPoints() << " after " << m.bot->Throws()
        << " throws";
    EXPECT_LE(m.bot->Throws(), 4) << "a skilled bot rarely misses a standing target";
}

INSTANTIATE_TEST_SUITE_P(DodgeballBot, BotAims, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "BallTurnsWithTheCharacter"
                                                           : "BallStaysPut");
                         });

TEST(DodgeballBot, SkillZeroStillThrowsAndLiftsEveryFinger) {
    BotMatch m(0.0f);
    EXPECT_TRUE(m.RunUntil([&] { return m.bot->Throws() >= 3; }, 30));
    m.RunUntil([&] { return !m.bot->IsTouching(); }, 2);
    int up = 0;
    for (const std::string& t : m.touches)
        up += t.rfind("up", 0) == 0 ? 1 : 0;
    EXPECT_EQ(m.downs, up) << "every touch ends";
    EXPECT_EQ(m.downs, m.bot->Drags());
}

TEST(DodgeballBot, SameSeedPlaysTheSameTouches) {
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        BotMatch m(0.5f);
        m.Frames(600);
        ASSERT_FALSE(m.touches.empty());
        if (run == 0) {
            first = m.touches;
        } else {
            EXPECT_EQ(m.touches, first);
        }
    }
}

// While the player cannot throw, the bot keeps its finger off the screen; once it can again,
// it touches.
struct BlockCase {
    const char* name;
    void (*block)(BotMatch&);
    void (*unblock)(BotMatch&);
};

class BotWaits : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BotWaits, NoTouchWhileThePlayerCannotThrow) {
    BotMatch m(1.0f);
    GetParam().block(m);
    m.Frames(250);
    EXPECT_EQ(m.downs, 0);
    EXPECT_FALSE(m.bot->IsTouching());
    GetParam().unblock(m);
    EXPECT_TRUE(m.RunUntil([&] { return m.downs > 0; }, 5));
}

INSTANTIATE_TEST_SUITE_P(
    DodgeballBot, BotWaits,
    ::testing::Values(BlockCase{"Fallen", [](BotMatch& m) { m.player.competitor->OnFall(); },
                                [](BotMatch& m) {
                                    m.player.competitor->OnStandBackUp();
                                    m.player.competitor->SetThrowableEnabled(true);
                                }},
                      BlockCase{
                          "NoBall", [](BotMatch& m) { m.player.thrower->RemoveThrowable(); },
                          [](BotMatch& m) { m.player.thrower->ProvideThrowable(m.player.ball); }},
                      BlockCase{"BallInFlight",
                                [](BotMatch& m) {
                                    m.glue->SetEnabled(false);
                                    m.player.ballBody->SetKinematic(false);
                                },
                                [](BotMatch& m) {
                                    m.player.ballBody->SetKinematic(true);
                                    m.player.ballBody->SetVelocity(Vec3::Zero());
                                }},
                      BlockCase{"EnemyFallen",
                                [](BotMatch& m) {
                                    m.glue->SetEnabled(false);
                                    m.enemy.competitor->OnFall();
                                },
                                [](BotMatch& m) { m.enemy.competitor->OnStandBackUp(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DodgeballBot, AFallMidDragLiftsTheFingerWithoutAThrow) {
    BotMatch m(0.0f);  // slow drags: ten frames
    ASSERT_TRUE(m.RunUntil([&] { return m.player.thrower->IsAiming(); }, 5));
    m.player.competitor->OnFall();
    m.Frames(2);
    EXPECT_FALSE(m.bot->IsTouching());
    EXPECT_TRUE(m.player.ballBody->isKinematic) << "no throw";
    m.Frames(50);
    EXPECT_EQ(m.downs, 1) << "and no new touch while fallen";
}

// The match scene's start screen, with a canvas to place it and a graphic on the button for
// the tap to hit.
class BotStart : public ::testing::Test, protected MatchScene {
protected:
    DodgeballBot* bot = nullptr;
    int downs = 0;

    void SetUp() override {
        AddEnemyTemplate("Rival", true);
        Build();
        startButton->gameObject().rectTransform()->SetSizeDelta({300, 120});
        startButton->gameObject().rectTransform()->SetAnchoredPosition({0, -500});
        startButton->gameObject().AddComponent<platform::ui::Image>();
        home->gameObject().parent()->AddComponent<platform::ui::Canvas>();
        input.onFingerDown.Add([this](platform::input::Finger&) { ++downs; });
        bot = &world.CreateObject("Bot").AddComponent<DodgeballBot>();
        bot->skill = 1;
    }
};

TEST_F(BotStart, TapsTheStartButtonOnceItCanBePressed) {
    Frames(5);
    EXPECT_FALSE(startButton->IsInteractable()) << "the show is on";
    EXPECT_EQ(bot->StartTaps(), 0);
    EXPECT_EQ(downs, 0);
    for (int i = 0; i < 100 && started.count == 0; ++i)
        Frames(1);
    EXPECT_EQ(started.count, 1) << "the tap clicked the button";
    EXPECT_EQ(started.invoker, &home->gameObject());
    EXPECT_EQ(bot->StartTaps(), 1);
    EXPECT_TRUE(player.thrower->IsGameStarted());
    Frames(100);
    EXPECT_EQ(bot->StartTaps(), 1) << "once";
    EXPECT_EQ(started.count, 1);
}

}  // namespace
}  // namespace breakroom::game::testing
