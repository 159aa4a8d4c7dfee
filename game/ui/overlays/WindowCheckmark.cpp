/*
 * Ties a window to a named event: Initialize subscribes, OnEvent opens the window and starts the
 * pop, and AutoClose closes it after the wait. The subscription lasts until OnDestroy rather than
 * until the window closes, so later events can open it again.
 */
#include "game/ui/overlays/WindowCheckmark.h"

#include "game/ui/windows/WindowManager.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/vscript/EventBus.h"

namespace breakroom::game {

namespace engine = platform::engine;
using platform::vscript::EventBus;
using Subscriber = EventBus::Subscriber;

void WindowCheckmark::Awake() {
    WindowBase::Awake();
    if (WindowManager::IsReady())
        WindowManager::Adopt(*this);
}

void WindowCheckmark::Initialize() {
    WindowBase::Initialize();
    if (_subscribed || eventname.empty())
        return;
    // A copy is kept because eventname is a public field: unsubscribing has to use the name that
    // was subscribed, even if the field has changed since.
    _subscribedName = eventname;
    EventBus::Of(world()).Subscribe(_subscribedName,
                                    Subscriber::Bind<&WindowCheckmark::OnEvent>(*this));
    _subscribed = true;
}

void WindowCheckmark::OnDestroy() {
    if (!_subscribed)
        return;
    _subscribed = false;
    auto& bus = EventBus::Of(world());
    if (!bus.IsShuttingDown())
        bus.Unsubscribe(_subscribedName, Subscriber::Bind<&WindowCheckmark::OnEvent>(*this));
}

void WindowCheckmark::OnEvent(engine::SceneObject*) {
    Open();
    DisplayUnlockedAnimation();
}

void WindowCheckmark::DisplayUnlockedAnimation() {
    if (auto* mark = checkMarkAnimator.Get()) {
        auto& runner = platform::tween::RunnerOf(mark->transform());
        runner.Init();
        // Ends a pop left from an earlier event, so two tweens do not drive the same scale.
        runner.Kill(*mark);
        mark->transform().SetLocalScale(engine::Vec3{0, 0, 0});
        platform::tween::Scale(mark->transform(), 1.0f, openDuration).SetEase(openEase);
    }
    // The earlier wait must not close the window early: with events at 0 and 2 seconds it closes
    // at 5, not at 3.
    StopRoutine(autoCloseRoutine);
    autoCloseRoutine = StartRoutine(AutoClose());
}

engine::Routine WindowCheckmark::AutoClose() {
    co_await engine::WaitSeconds{kAutoCloseSeconds};
    Close();
}

}  // namespace breakroom::game
