#pragma once
// The browser host (the browser build only): the page's canvas with a WebGL 2 context (the
// renderer's OpenGL ES 3.0), its mouse and touch events turned into pointer callbacks, its
// size followed at the device's pixel ratio, and the page's file system copied to IndexedDB
// when stored data was written. The browser drives the frames (emscripten_set_main_loop).

#include <memory>
#include <string>

#include "platform/engine/Result.h"
#include "platform/host/Window.h"

namespace breakroom::platform::host {

class WebCanvas {
public:
    // Takes the canvas named by the CSS selector; an error when it has no WebGL 2.
    static engine::Result<std::unique_ptr<WebCanvas>> Open(const std::string& selector);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Events arrive between frames, as the browser delivers them, through these callbacks.
    void SetCallbacks(WindowCallbacks callbacks) { _callbacks = std::move(callbacks); }
    // Follows the canvas's size on the page: the drawing buffer is made its CSS size times the
    // device pixel ratio, and `resized` is called when that changed.
    void FollowSize();
    // Seconds since the previous call (the frame's measured time).
    double FrameSeconds();
    // Copies the page's file system to IndexedDB when stored data was written since the last
    // copy (one copy at a time; writes during a copy are copied after it).
    void PersistStoredData();

    int drawableWidth() const { return _width; }
    int drawableHeight() const { return _height; }

    // For the event handlers.
    void Pointer(int id, PointerPhase phase, double cssX, double cssY);

private:
    WebCanvas() = default;
    std::string _selector;
    int _context = 0;
    int _width = 0;
    int _height = 0;
    double _cssWidth = 1;
    double _cssHeight = 1;
    double _lastTime = 0;
    unsigned long long _persistedWrites = 0;
    WindowCallbacks _callbacks;
};

}  // namespace breakroom::platform::host
