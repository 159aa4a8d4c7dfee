#pragma once
// WindowPresentation: how an animated window opens and closes on screen, set in content.
// Opening: the window's panel grows from openStartScale to 1 over openDuration seconds
// (openEase), then the window's OpenEnded() runs. Closing: the panel shrinks to closeEndScale
// while the canvas group fades to 0 over closeDuration seconds (closeEase); at the end the
// group stops blocking input and the window's Closed() runs. The end of closing also comes
// when its tweens are killed before they finish (by the runner, or by their objects going),
// so a closing window always ends hidden and its Closed() always runs.
//
// Durations are seconds of unscaled time when ignoreTimeScale (a paused game still animates
// its interface), else of scaled time. A duration of 0 completes on the next tween update.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace breakroom::game {

class WindowBaseAnimated;

class WindowPresentation : public platform::engine::Component {
public:
    // Editor-set fields.
    float openDuration = 0.3f;
    float openStartScale = 0.6f;
    platform::tween::Ease openEase = platform::tween::Ease::OutBack;
    float closeDuration = 0.2f;
    float closeEndScale = 0.8f;
    platform::tween::Ease closeEase = platform::tween::Ease::InQuad;
    bool ignoreTimeScale = true;

    // Starts the opening of `window` (ending a closing under way without its end).
    void PlayOpen(WindowBaseAnimated& window);
    // Starts the closing of `window` (ending an opening under way without its end).
    void PlayClose(WindowBaseAnimated& window);

    bool IsOpening() const { return _opening; }
    bool IsClosing() const { return _closing; }

protected:
    // Finishes a closing whose tweens were killed before their end.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StopTweens();
    void FinishOpen();
    void FinishClose();

    platform::engine::Ref<WindowBaseAnimated> _window;
    platform::tween::Tween _scaleTween;
    platform::tween::Tween _fadeTween;
    bool _opening = false;
    bool _closing = false;
};

}  // namespace breakroom::game
