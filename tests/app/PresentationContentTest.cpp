// The presentation actions where the player meets them: the menu's rating prompt after a few
// won levels (once), its privacy button, the dodgeball's opening shot and its competitors'
// gestures and idle moves at the end, the won end screen's confetti (swept away when it
// closes) and the bomb's shell blowing apart when it explodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/PlayTarget.h"
#include "game/flow/GameManager.h"
#include "game/flow/MiniGamesData.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/dodgeball/DodgeBallGameManager.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/ui/overlays/WindowMessage.h"
#include "game/ui/popup/GamePopups.h"
#include "game/ui/popup/WindowPopup.h"
#include "game/ui/windows/WindowManager.h"
#include "platform/browser/UrlOpener.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/character/CharacterAnimator.h"
#include "platform/engine/Transform.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/vscript/EventBus.h"
#include "tests/app/GameWorldFixture.h"

namespace breakroom::app {
namespace {

using namespace platform;

// Loads the real menu and minigame scenes and sets off each effect through a button's onClick, a
// named event on the EventBus or a direct call, then steps frames and inspects the scene objects.
// The stored level and settings outlive a scene load within a test, so they are set before
// LoadSceneNow for the new menu to act on. Objects belong to the scene they were found in, so
// tests that load again look them up again.
struct PresentationContent : testing::GameWorldTest {
    void SetUp() override {
        testing::GameWorldTest::SetUp();
        // The menu's welcome and unlock popups count as met, so the rating prompt is alone.
        game::GamePopups::CountAllAsShown(*world);
    }
    // A missing popup window counts as closed, so a false result alone doesn't prove that the menu
    // has one. The rating test also needs its level 3 step, where the popup must open.
    bool PopupOpen() {
        auto* popup = game::WindowManager::GetWindow<game::WindowPopup>();
        return popup && popup->IsOpen();
    }
};

TEST_F(PresentationContent, TheMenuAsksForARatingOnceAfterAFewWonLevels) {
    game::LevelsManager::SetCurrentLevel(1);
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    // A popup may take some time to come up, so its absence only means something after a long run
    // of frames.
    world->StepFrames(240, kFrame);
    EXPECT_FALSE(PopupOpen()) << "not at level 1";

    game::LevelsManager::SetCurrentLevel(3);
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    EXPECT_TRUE(StepUntil([&] { return PopupOpen(); }, 5)) << "at level 3 the prompt shows";
    EXPECT_TRUE(store::Settings::Of(*world).HasKey("RatePromptShown"));

    // The level is still 3, so what differs from the load before is the stored RatePromptShown
    // key.
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->StepFrames(240, kFrame);
    EXPECT_FALSE(PopupOpen()) << "once per key";
}

TEST_F(PresentationContent, TheMenuSaysSoWhenAMinigameHasUnlocked) {
    game::LevelsManager::SetCurrentLevel(3);
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->StepFrames(10, kFrame);
    auto* message = game::WindowManager::GetWindow<game::WindowMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->IsOpen()) << "nothing new unlocked";

    // The next win unlocks Dodgeball, not announced yet.
    game::LevelsManager::SetCurrentLevel(4);
    // SetUp marked every announcement as shown. Removing this one key makes Dodgeball alone count
    // as news.
    store::Settings::Of(*world).DeleteKey(std::string(game::GamePopups::kAnnouncedPrefix) +
                                          "Dodgeball");
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    message = game::WindowManager::GetWindow<game::WindowMessage>();
    ASSERT_TRUE(StepUntil([&] { return message->IsOpen(); }, 2));
    EXPECT_EQ(message->CurrentMessage(), "New minigame unlocked");
    EXPECT_TRUE(StepUntil([&] { return !message->IsOpen(); }, 5)) << "it closes by itself";

    // Shown again, it goes at once when Play is pressed.
    store::Settings::Of(*world).DeleteKey(std::string(game::GamePopups::kAnnouncedPrefix) +
                                          "Dodgeball");
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    // The window is fetched again from the newly loaded menu, because the earlier pointer came
    // from the scene before.
    message = game::WindowManager::GetWindow<game::WindowMessage>();
    ASSERT_TRUE(StepUntil([&] { return message->IsOpen(); }, 2));
    world->FindObject("Play")->GetComponent<ui::Button>()->onClick.Invoke();
    // No frame is stepped after the press, so the message has to close within the onClick call
    // itself.
    EXPECT_FALSE(message->IsOpen());
}

TEST_F(PresentationContent, TheMenuIntroShowsTheLevelsWonAndSetsPlayPulsing) {
    // A new player has won no level: the row says 0, not nothing.
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->StepFrames(150, kFrame);
    EXPECT_EQ(
        world->FindObject("Canvas")->Find("Wins")->Find("Count")->GetComponent<ui::Text>()->text,
        "0");

    game::LevelsManager::SetCurrentLevel(4);
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    // The row is checked on both sides of the intro: still hidden after 30 frames, shown after 150
    // in all.
    world->StepFrames(30, kFrame);
    auto* wins = world->FindObject("Canvas")->Find("Wins");
    ASSERT_NE(wins, nullptr);
    EXPECT_FALSE(wins->activeSelf()) << "shown by the intro";
    world->StepFrames(120, kFrame);  // the intro runs at 1.5 s
    EXPECT_TRUE(wins->activeSelf());
    auto* count = wins->Find("Count");
    EXPECT_EQ(count->GetComponent<ui::Text>()->text, "4");
    auto* play = world->FindObject("Play");
    // A single frame could catch the pulse at any point of its swing, so the largest scale over 90
    // frames is kept. Above 1.03 proves that the button grows, and the upper bound of 1.06, with a
    // little room for float rounding, proves that it doesn't grow too far.
    float largest = 0;
    for (int i = 0; i < 90; ++i) {
        world->Step(kFrame);
        largest = std::max(largest, play->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.03f) << "the Play button pulses";
    EXPECT_LE(largest, 1.06f + 1e-4f);
    // The count's shadow darkened over a second of real time to its final colour.
    EXPECT_TRUE(
        StepUntil([&] { return count->GetComponent<ui::Shadow>()->effectColor.a > 0.99f; }, 3));
}

TEST_F(PresentationContent, ThePrivacyButtonOpensThePrivacyPage) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    auto* privacy = world->FindObject("Privacy");
    ASSERT_NE(privacy, nullptr);
    privacy->GetComponent<ui::Button>()->onClick.Invoke();
    auto& opened = world->Service<browser::UrlOpener>().opened();
    // The opener's list of addresses is checked for exactly one entry first, which also makes
    // reading opened[0] valid.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://"));
}

TEST_F(PresentationContent, TheDodgeballOpensOnANarrowerLensWhenPlayStarts) {
    ASSERT_TRUE(world->scenes().LoadSceneNow("Dodgeball"));
    world->Step(kFrame);
    auto* rig = world->FindObject("Gameplay Camera");
    ASSERT_NE(rig, nullptr);
    auto* camera = rig->GetComponent<camera::VirtualCamera>();
    const float before = camera->lens.fieldOfView;
    vscript::EventBus::Of(*world).Dispatch("Dodgeball Start", nullptr);
    world->StepFrames(120, kFrame);
    // The lens must have changed as well as ended at 55, since a camera that already stood at 55
    // would pass the second check without any effect from the event.
    EXPECT_NE(camera->lens.fieldOfView, before);
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 55);
}

TEST_F(PresentationContent, TheDodgeballsWinnerCheersAndTheLoserShrugsAtTheEnd) {
    // A missing root or character gives null instead of a crash, so the caller's ASSERT_NE can
    // report it.
    auto animatorOf = [&](engine::SceneObject* root) {
        auto* o = root ? root->Find("Holder/Character") : nullptr;
        return o ? o->GetComponent<character::CharacterAnimator>() : nullptr;
    };
    // A null clip gets a readable name, so a missing gesture fails the comparison and still prints
    // in the message.
    auto name = [](const character::AnimationClip* c) { return c ? c->name() : "(none)"; };
    // The gesture and the idle may each be either of two clips, so the test accepts both instead
    // of relying on which one is picked.
    auto oneOf = [](const std::string& n, const char* a, const char* b) {
        return n == a || n == b;
    };

    ASSERT_TRUE(world->scenes().LoadSceneNow("Dodgeball"));
    world->StepFrames(10, kFrame);
    auto* player = animatorOf(world->FindObject("Player"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GestureClip(), nullptr);
    EXPECT_EQ(player->StateClip(0), nullptr) << "the match plays from the rest pose";
    vscript::EventBus::Of(*world).Dispatch("Dodgeball Won", nullptr);
    world->Step(kFrame);
    EXPECT_TRUE(oneOf(name(player->GestureClip()), "Cheer", "Wave")) << name(player->GestureClip());
    EXPECT_TRUE(oneOf(name(player->StateClip(0)), "Idle Ready", "Idle Sway"))
        << name(player->StateClip(0));

    // The scene is loaded afresh so that the cheer from the win can't be mistaken for an answer to
    // the loss.
    ASSERT_TRUE(world->scenes().LoadSceneNow("Dodgeball"));
    world->StepFrames(60, kFrame);
    player = animatorOf(world->FindObject("Player"));
    // After the opening show, the enemy in place.
    auto* match = game::DodgeBallGameManager::Instance();
    ASSERT_NE(match, nullptr);
    auto* competitor = match->Enemy();
    auto* enemy = animatorOf(competitor ? &competitor->gameObject() : nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    // The events speak from the player's side: a lost match makes the player shrug and the enemy
    // cheer.
    vscript::EventBus::Of(*world).Dispatch("Dodgeball Lost", nullptr);
    world->Step(kFrame);
    EXPECT_EQ(name(player->GestureClip()), "Shrug");
    EXPECT_TRUE(oneOf(name(enemy->GestureClip()), "Cheer", "Wave"))
        << "the winning enemy cheers: " << name(enemy->GestureClip());
}

TEST_F(PresentationContent, TheWonEndScreenThrowsConfettiThatGoesWhenTheScreenCloses) {
    // The ASSERT macros return from the function they stand in, so a failure here ends the lambda
    // and not the test around it.
    auto load = [&] {
        auto target = FindPlayTarget(*world, "paper-toss");
        ASSERT_TRUE(target) << target.ErrorMessage();
        ASSERT_TRUE(LoadPlayTarget(*world, *target));
        world->StepFrames(10, kFrame);
    };
    // Looked up on each call, because load() brings in a new scene with its own confetti object.
    auto confetti = [&] { return world->FindObject("GameScreens")->Find("Confetti"); };

    load();
    ASSERT_NE(confetti(), nullptr);
    vscript::EventBus::Of(*world).Dispatch("Level Lost", nullptr);
    world->StepFrames(30, kFrame);
    EXPECT_FALSE(confetti()->activeSelf()) << "none for a loss";

    load();
    vscript::EventBus::Of(*world).Dispatch("Level Won", nullptr);
    world->StepFrames(90, kFrame);
    engine::SceneObject* group = confetti();
    ASSERT_TRUE(group->activeInHierarchy());
    ASSERT_GT(group->children().size(), 10u);
    // Pieces start above the screen, so one with a y below 0 has already come down past its
    // anchor. One such piece is enough, as they needn't fall together.
    const auto fallen = std::count_if(group->children().begin(), group->children().end(),
                                      [](engine::SceneObject* piece) {
                                          return piece->rectTransform()->anchoredPosition().y < 0;
                                      });
    EXPECT_GT(fallen, 0) << "the pieces fall from above the screen";

    auto* next = world->FindObject("GameScreens")->Find("End/Panel/Continue");
    ASSERT_NE(next, nullptr);
    next->GetComponent<ui::Button>()->onClick.Invoke();
    world->Step(kFrame);
    // The group empties but stays active itself, so the confetti disappears because its pieces are
    // gone and not because their parent was hidden.
    EXPECT_TRUE(group->children().empty()) << "the pieces are destroyed as the screen closes";
    EXPECT_TRUE(group->activeSelf());
}

TEST_F(PresentationContent, TheBombsShellBlowsApartWhenItExplodes) {
    auto target = FindPlayTarget(*world, "bomb");
    ASSERT_TRUE(target) << target.ErrorMessage();
    ASSERT_TRUE(LoadPlayTarget(*world, *target));
    world->StepFrames(30, kFrame);
    auto* level = world->FindObject("BombLevel");
    ASSERT_NE(level, nullptr);
    auto* game = level->Find("Rules")->GetComponent<game::BombMinigame>();
    engine::SceneObject* bomb = level->Find("Bomb");
    engine::SceneObject* shell = level->Find("Bomb/Shell");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(shell, nullptr);

    struct Piece {
        engine::SceneObject* object;
        engine::Vec3 at;
    };
    // The pieces and their world positions are noted before the blast, since afterwards the shell
    // has no children left to walk through.
    std::vector<Piece> pieces;
    for (engine::SceneObject* p : shell->children())
        pieces.push_back({p, p->transform().position()});
    ASSERT_GE(pieces.size(), 3u);
    // Everything up to the next StepFrames is checked without a frame in between, so Explode must
    // detach the pieces and put the bomb away before it returns.
    game->Explode();
    EXPECT_FALSE(bomb->activeSelf()) << "the bomb goes in the blast";
    EXPECT_TRUE(shell->children().empty());
    for (const Piece& p : pieces) {
        // A piece still parented under the bomb would go inactive together with it, so each must
        // have no parent at all.
        EXPECT_EQ(p.object->transform().parent(), nullptr) << p.object->name();
        EXPECT_TRUE(p.object->activeInHierarchy()) << "a free piece outlives the bomb";
        const engine::Vec3 now = p.object->transform().position();
        // Detaching must keep the world position. If the local one were kept instead, a piece
        // would jump as soon as it lost its parent.
        EXPECT_NEAR(now.x, p.at.x, 1e-4f) << p.object->name() << " stays where it was";
        EXPECT_NEAR(now.y, p.at.y, 1e-4f) << p.object->name();
        EXPECT_NEAR(now.z, p.at.z, 1e-4f) << p.object->name();
    }
    world->StepFrames(90, kFrame);
    for (const Piece& p : pieces) {
        const engine::Vec3 now = p.object->transform().position();
        // Only the distance across the desk counts, because a piece that merely dropped would
        // change its y as well. A shift of 0.06 in x and 0.08 in z makes 0.1, which passes.
        EXPECT_GT(std::hypot(now.x - p.at.x, now.z - p.at.z), 0.05f)
            << p.object->name() << " is thrown";
    }
    // The casing is taken as the shell's first child, and the name check below guards that order.
    const engine::Vec3 casing = pieces.front().object->transform().position();
    EXPECT_EQ(pieces.front().object->name(), "Casing");
    EXPECT_GT(casing.y, 0.1f) << "the casing comes down on the desk, not through it";
    EXPECT_LT(casing.y, 0.4f) << "and lies there";
}

TEST_F(PresentationContent, ChangingTheLanguageAndPlayingRaiseAnalyticsEvents) {
    ASSERT_TRUE(world->scenes().LoadSceneNow(kMenuSceneName));
    world->Step(kFrame);
    auto* language = world->FindObject("Language");
    ASSERT_NE(language, nullptr);
    language->GetComponent<ui::Button>()->onClick.Invoke();
    const auto file = dataDir / "analytics.ndjson";
    // Reads the whole file anew on each call, as it may have grown since. A file that doesn't
    // exist yet reads as empty text, so the answer is simply false until the worker has written
    // it.
    auto has = [&](const std::string& text) {
        std::ifstream in(file);
        std::string all{std::istreambuf_iterator<char>(in), {}};
        return all.find(text) != std::string::npos;
    };
    // The worker writes on its own thread; frames go on meanwhile.
    EXPECT_TRUE(StepUntil([&] { return has("\"name\":\"language_changed\""); }, 10));
    // The search is for exact text, so the language number has to be written with its decimal, as
    // 10.0 and not 10.
    EXPECT_TRUE(has("\"language\":10.0")) << "the language switched to is a parameter";
}

}  // namespace
}  // namespace breakroom::app
