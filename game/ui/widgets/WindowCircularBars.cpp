/*
 * Hands out circular bars from a queue of idle ones and takes each back when it completes.
 * Initialize fills the queue; AddAndGetCircularBar takes from it and makes another bar only when
 * it is empty.
 */
#include "game/ui/widgets/WindowCircularBars.h"

#include <utility>

#include "platform/engine/World.h"

namespace breakroom::game {

void WindowCircularBars::Initialize() {
    WindowBase::Initialize();
    PopulatePool();
}

void WindowCircularBars::PopulatePool() {
    for (int i = 0; i < minCircleBarQty; ++i) {
        if (!InstantiateNewCircleBar())
            return;
    }
}

UI_BarController* WindowCircularBars::InstantiateNewCircleBar() {
    return _barControllersQueue.Create(world(), circle.Get(), gameObject(), "WindowCircularBars");
}

UI_BarController* WindowCircularBars::AddAndGetCircularBar(CircularBarData data) {
    UI_BarController* bar = _barControllersQueue.Take();
    // With two bars made and both in use, a third request creates one, then takes it from the
    // queue.
    if (!bar && InstantiateNewCircleBar())
        bar = _barControllersQueue.Take();
    if (!bar)
        return nullptr;
    bar->SetData(std::move(data));
    bar->gameObject().SetActive(true);
    // Both captures are refs checked on use, since the window or the bar may be gone by then.
    bar->OnCompleted = [window = platform::engine::Ref<WindowCircularBars>(this),
                        self = platform::engine::Ref<UI_BarController>(bar)] {
        if (window && self)
            window->_barControllersQueue.Return(*self);
    };
    return bar;
}

}  // namespace breakroom::game
