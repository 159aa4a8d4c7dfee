// The leaderboard climb's frames: a window with N rivals in a scroll view, the player's row
// climbing past them one swap at a time (scroll, two moves and a punch, a wait). The rows are
// built before the timing; each timed iteration is one frame of the climb, and a climb that
// has reached the top starts again from the bottom on the same rows (the player's row is put
// back last), so every frame counted is a climbing frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/SteadyFrames.h"
#include "game/minigames/dodgeball/LevelsData.h"
#include "game/minigames/dodgeball/PlayerIdentities.h"
#include "game/ui/leaderboard/ReorderableLeaderBoardItem.h"
#include "game/ui/leaderboard/ReorderableLeaderboard.h"
#include "game/ui/leaderboard/WindowLeaderBoard.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/vscript/GlobalVariables.h"

namespace {

using namespace breakroom;
using platform::engine::CodeTemplate;
using platform::engine::ObjectTemplate;
using platform::engine::SceneObject;
using platform::engine::World;

ObjectTemplate& RowTemplate(World& world, const char* name, bool isYou) {
    auto& t = world.resources.Add(std::make_unique<CodeTemplate>(
        [name, isYou](World& w, SceneObject* parent) -> SceneObject* {
            SceneObject& row = w.CreateUIObject(name, parent);
            row.rectTransform()->SetSizeDelta({840, 120});
            row.AddComponent<platform::ui::Image>();
            row.AddComponent<platform::ui::LayoutElement>().preferredHeight = 120;
            auto& item = row.AddComponent<game::ReorderableLeaderBoardItem>();
            item.isYou = isYou;
            item.currentRankText =
                &w.CreateUIObject("Rank", &row).AddComponent<platform::ui::Text>();
            item.characterNameText =
                &w.CreateUIObject("Name", &row).AddComponent<platform::ui::Text>();
            item.trophyCountText =
                &w.CreateUIObject("Trophies", &row).AddComponent<platform::ui::Text>();
            return &row;
        }));
    t.SetName(name);
    return t;
}

void BM_LeaderboardClimb(benchmark::State& state) {
    World world{platform::engine::WorldDesc{.consoleLog = false}};
    auto& levels = world.resources.Emplace<game::LevelsData>("Levels");
    auto& names = world.resources.Emplace<game::PlayerIdentities>("Names");
    names.identities = {{"Ana R."}, {"Bo T."}, {"Cy M."}, {"Dee L."}};
    // Room above the player for every climb the benchmark runs.
    platform::vscript::GlobalVariables::Of(world).Set(
        game::ReorderableLeaderBoardItem::kRankVariable, platform::vscript::Value(1e7f));

    SceneObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<platform::ui::Canvas>();
    SceneObject& root = world.CreateUIObject("Leaderboard", &canvas);
    root.AddComponent<platform::ui::CanvasGroup>();
    SceneObject& scroll = world.CreateUIObject("Scroll", &root);
    scroll.rectTransform()->SetSizeDelta({860, 1100});
    auto& view = scroll.AddComponent<platform::ui::ScrollRect>();
    view.horizontal = false;
    SceneObject& viewport = world.CreateUIObject("Viewport", &scroll);
    viewport.rectTransform()->SetSizeDelta({860, 1100});
    viewport.AddComponent<platform::ui::RectMask>();
    SceneObject& content = world.CreateUIObject("Content", &viewport);
    content.rectTransform()->SetAnchorMin({0, 1});
    content.rectTransform()->SetAnchorMax({1, 1});
    content.rectTransform()->SetPivot({0.5f, 1});
    content.AddComponent<platform::ui::VerticalLayoutGroup>().spacing = 10;
    content.AddComponent<platform::ui::ContentSizeFitter>().verticalFit =
        platform::ui::FitMode::PreferredSize;
    view.content = &content;
    view.viewport = &viewport;

    auto& list = scroll.AddComponent<game::ReorderableLeaderboard>();
    list.scrollRect = &view;
    list.levelsData = &levels;
    list.otherPlayerSourceObject = &RowTemplate(world, "Rival", false);
    list.mainPlayerSourceObject = &RowTemplate(world, "Player", true);
    auto& window = root.AddComponent<game::WindowLeaderBoard>();
    window.leaderBoardController = &list;
    window.numberOfCompetitors = static_cast<std::int32_t>(state.range(0));
    window.CloseImmediate();
    world.Step(1.0f / 60);

    window.Open();  // builds the rows; the climb starts 0.1 s later
    if (list.Rivals().size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the rows were not built");
    world.StepFrames(10, 1.0f / 60);

    std::size_t climbs = 0;
    const std::size_t frames = bench::RunSteadyFrames(state, [&] {
        if (!list.IsClimbing()) {
            // At the top: back to the bottom on the same rows, and up again.
            list.PlayerItem()->transform().SetAsLastSibling();
            list.RetrieveCurrentIndex();
            list.BeginPlayerLadderClimb();
            ++climbs;
        }
        world.Step(1.0f / 60);
    });
    state.counters["climbs"] = static_cast<double>(climbs);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_LeaderboardClimb)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
