#pragma once
// IWindow: what every screen and overlay of the interface offers the window manager and its
// callers: prepare once, open, close (with or without its closing presentation), and one
// pending completion callback that the next open or close consumes.

#include <functional>

namespace breakroom::game {

class IWindow {
public:
    using Action = std::function<void()>;

    virtual ~IWindow() = default;
    virtual void Initialize() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void CloseImmediate() = 0;
    virtual void SetOnComplete(Action OnComplete) = 0;
};

}  // namespace breakroom::game
