// The menu shows how far the player has come towards the next minigame: levels are played
// through the real flow, and after each the bar, the name and the picture are read off the
// menu the flow brought back.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "game/flow/GameManager.h"
#include "game/flow/MinigameBots.h"
#include "game/flow/SimpleMinigame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::app {
namespace {

namespace fs = std::filesystem;
using platform::ui::Image;

struct MenuProgress {
    float fill = -1;
    std::string name;
    std::string picture;  // the sprite's name, empty when none is shown
};

MenuProgress ReadMenu(platform::engine::World& world) {
    MenuProgress out;
    auto* unlock = world.FindObject("Unlock");
    if (!unlock)
        return out;
    auto* bar = unlock->Find("Bar/Fill");
    auto* name = unlock->Find("Name");
    auto* picture = unlock->Find("Picture");
    if (!bar || !name || !picture)
        return out;
    out.fill = bar->GetComponent<Image>()->fillAmount;
    out.name = name->GetComponent<platform::ui::TextGraphic>()->text;
    const Image* image = picture->GetComponent<Image>();
    if (image->enabled() && image->sprite)
        out.picture = image->sprite->name();
    return out;
}

TEST(UnlockProgress, TheMenuShowsTheProgressTowardsTheNextMinigameAfterEachLevel) {
    const fs::path dataDir =
        fs::temp_directory_path() / ("breakroom-unlock-test-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    CommonOptions common;
    common.dataDir = dataDir.string();
    {
        auto made = Autoplay::Create(common, AutoplaySettings{});
        ASSERT_TRUE(made) << made.ErrorMessage();
        std::unique_ptr<Autoplay> autoplay = std::move(*made);
        platform::engine::World& world = autoplay->world();
        // Stand-in bots that win at once, so each level is won.
        auto& bots = game::MinigameBots::Of(world);
        for (const char* minigame : {"Paper Toss", "Staple Stack"}) {
            bots.AddMinigameBot(minigame, [](platform::engine::World& w, const game::BotSettings&) {
                w.FindFirstObjectByType<game::SimpleMinigame>()->Win();
            });
        }
        world.Step(1.0f / 60);

        // The catalogue opens a minigame every second level: the paper toss at 0, the staple
        // stack at 2, the dodgeball at 4, and so on; the level between replays what is open.
        // On reaching an unlock nothing of the way to the next is done yet, so the bar is
        // empty and names that next minigame; a level later it is half full.
        struct Expected {
            float fill;
            const char* name;
            const char* picture;
        };
        const Expected expected[] = {{0, "Staple Stack", "square"},
                                     {0.5f, "Staple Stack", "square"},
                                     {0, "Dodgeball", "circle"},
                                     {0.5f, "Dodgeball", "circle"}};
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(level);
            ASSERT_EQ(game::LevelsManager::CurrentLevel(), level);
            const MenuProgress shown = ReadMenu(world);
            EXPECT_FLOAT_EQ(shown.fill, expected[level].fill);
            EXPECT_EQ(shown.name, expected[level].name);
            EXPECT_EQ(shown.picture, expected[level].picture);
            auto played = autoplay->PlayLevel();
            ASSERT_TRUE(played) << played.ErrorMessage();
            ASSERT_EQ(played->outcome, LevelOutcome::Won);
            world.Step(1.0f / 60);
        }

        // Far past every unlock level: the bar is full and the reward picture shows.
        game::LevelsManager::SetCurrentLevel(1000);
        ASSERT_TRUE(world.scenes().LoadSceneNow(kMenuSceneName));
        world.Step(1.0f / 60);
        const MenuProgress shown = ReadMenu(world);
        EXPECT_FLOAT_EQ(shown.fill, 1);
        EXPECT_EQ(shown.name, "Everything unlocked");
        EXPECT_EQ(shown.picture, "banknote");
    }
    fs::remove_all(dataDir);
}

}  // namespace
}  // namespace breakroom::app
