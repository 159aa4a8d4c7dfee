#pragma once
// WindowCircularBars: the window that keeps a pool of circular bars (copies of `circle` under
// the window). AddCircularBar hands the front idle bar its data and shows it; when the bar
// turns off it goes back to the back of the queue, once. With no idle bar a new one is made:
// the pool grows as far as it is asked to.

#include <cstddef>

#include "game/ui/widgets/CircularBarData.h"
#include "game/ui/widgets/ElementQueue.h"
#include "game/ui/widgets/UI_BarController.h"
#include "game/ui/windows/WindowBase.h"
#include "platform/engine/Resources.h"

namespace breakroom::game {

class WindowCircularBars : public WindowBase {
public:
    int minCircleBarQty = 2;
    platform::engine::Ref<platform::engine::ObjectTemplate> circle;

    // The window's own Initialize, then minCircleBarQty bars.
    void Initialize() override;
    // minCircleBarQty more bars.
    void PopulatePool();
    UI_BarController* InstantiateNewCircleBar();
    void AddCircularBar(CircularBarData data) { AddAndGetCircularBar(std::move(data)); }
    // The bar now showing `data`; nullptr (logged) when no bar can be made.
    UI_BarController* AddAndGetCircularBar(CircularBarData data);

    std::size_t IdleBars() const { return _barControllersQueue.size(); }
    bool IsIdle(const UI_BarController& bar) const { return _barControllersQueue.Contains(bar); }

private:
    ElementQueue<UI_BarController> _barControllersQueue;
};

}  // namespace breakroom::game
