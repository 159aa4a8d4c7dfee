#pragma once
// The window host: an SDL2 window with an OpenGL ES 3.0 context, its events turned into
// pointer, key and resize callbacks, and a frame loop with measured time that keeps to the
// application's target frame rate (vsync where the driver offers it).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Result.h"
#include "platform/pointer/PointerFeed.h"

namespace breakroom::platform::host {

struct WindowDesc {
    std::string title = "Breakroom";
    int width = 540;  // a portrait phone shape by default
    int height = 960;
    bool vsync = true;
    bool resizable = true;
};

// A mouse button or a finger, in window pixels with the origin at the bottom left (the
// convention of the interface and input layers). The mouse is pointer 0. Hosts hand these to
// pointer::FeedPointer.
using pointer::PointerEvent;
using pointer::PointerPhase;

struct WindowCallbacks {
    std::function<void(const PointerEvent&)> pointer;
    std::function<void(int width, int height)> resized;  // drawable size in pixels
    std::function<void()> quit;                          // Escape or closing the window
};

class Window {
public:
    // Opens the window; an error when there is no display or no ES 3 context.
    static engine::Result<std::unique_ptr<Window>> Open(const WindowDesc& desc);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events through the callbacks. Returns false once the window should close.
    bool PollEvents(const WindowCallbacks& callbacks);
    // Shows the frame drawn into the default framebuffer.
    void Present();
    // Waits so that frames keep to `targetFrameRate` (ignored when <= 0 or when vsync paces
    // them). Returns the seconds since the previous call, the frame's measured time.
    double PaceFrame(int targetFrameRate);

    int drawableWidth() const { return _width; }
    int drawableHeight() const { return _height; }
    bool vsyncActive() const { return _vsync; }

private:
    Window() = default;
    void* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    bool _vsync = false;
    std::uint64_t _lastTicks = 0;
};

}  // namespace breakroom::platform::host
