// Cost of finding the graphic under a point, and of a frame's layout pass.

#include <benchmark/benchmark.h>

#include "bench/common/AllocCounter.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace breakroom::platform;
using engine::SceneObject;
using engine::Vec2;

// n small images in a grid, ten panels of n / 10 each. The point lies on the first image
// only, which is drawn first and so is reached last: every other graphic is tested before it.
void BM_UIHitTest(benchmark::State& state) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    SceneObject& canvasObject = world.CreateUIObject("Canvas");
    ui::Canvas& canvas = canvasObject.AddComponent<ui::Canvas>();
    const int n = static_cast<int>(state.range(0));
    const int perPanel = n < 10 ? n : n / 10;
    ui::Image* first = nullptr;
    for (int p = 0; p * perPanel < n; ++p) {
        SceneObject& panel = world.CreateUIObject("panel", &canvasObject);
        panel.rectTransform()->SetSizeDelta({1000, 1800});
        for (int i = 0; i < perPanel && p * perPanel + i < n; ++i) {
            const int k = p * perPanel + i;
            SceneObject& o = world.CreateUIObject("image", &panel);
            o.rectTransform()->SetAnchoredPosition({-480.0f + static_cast<float>(k % 40) * 24,
                                                    -880.0f + static_cast<float>(k / 40) * 24});
            o.rectTransform()->SetSizeDelta({20, 20});
            auto& image = o.AddComponent<ui::Image>();
            if (!first)
                first = &image;
        }
    }
    ui::UIInput& input = world.Service<ui::UIInput>();
    const Vec2 point = canvas.CanvasToScreenPoint({-480, -880});
    if (input.HitTest(point).graphic != first)
        state.SkipWithError("the point does not find the first image");

    const std::size_t before = breakroom::bench::Allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(input.HitTest(point));
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(breakroom::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UIHitTest)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A scroll list of n rows in a vertical group, rebuilt as each frame does before drawing.
void BM_UILayoutFrame(benchmark::State& state) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    SceneObject& canvasObject = world.CreateUIObject("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    SceneObject& list = world.CreateUIObject("list", &canvasObject);
    list.rectTransform()->SetSizeDelta({800, 1600});
    list.AddComponent<ui::VerticalLayoutGroup>().spacing = 4;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& row = world.CreateUIObject("row", &list);
        row.AddComponent<ui::LayoutElement>().preferredHeight = 80;
        row.AddComponent<ui::Image>();
    }
    ui::UISystem& ui = world.Service<ui::UISystem>();
    ui.UpdateLayouts();
    const std::size_t before = breakroom::bench::Allocations();
    for (auto _ : state)
        ui.UpdateLayouts();
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(breakroom::bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UILayoutFrame)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
