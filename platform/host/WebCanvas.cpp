/*
 * Ties one page canvas to the renderer and the pointer callbacks. Open makes the WebGL 2 context,
 * takes the first size and only then registers the browser's handlers, which pass the canvas
 * pointer back as user data. Mouse and touch events go through Pointer, which converts them with
 * the sizes FollowSize last stored, so FollowSize has to run whenever the layout may have changed.
 * The time and write count stored by Open are the starting points for FrameSeconds and
 * PersistStoredData.
 */
#include "platform/host/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/engine/Files.h"

namespace breakroom::platform::host {
namespace {

// Returning EM_TRUE marks the event as handled, which suppresses the browser's default action for
// it.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* canvas = static_cast<WebCanvas*>(user);
    // The primary button only, as in the window host.
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0)
                return EM_FALSE;
            canvas->Pointer(0, PointerPhase::Down, e->targetX, e->targetY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0)
                return EM_FALSE;
            canvas->Pointer(0, PointerPhase::Up, e->targetX, e->targetY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // `buttons` is a mask of the buttons held, bit 0 being the primary one; a move without
            // it is mere hovering.
            if ((e->buttons & 1) == 0)
                return EM_FALSE;
            canvas->Pointer(0, PointerPhase::Move, e->targetX, e->targetY);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

// Pointer ids run from 1 to 16: identifier 17 gives 1 + 17 % 16 = 2. The unsigned cast keeps a
// negative identifier from giving a negative id.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* canvas = static_cast<WebCanvas*>(user);
    const PointerPhase phase =
        type == EMSCRIPTEN_EVENT_TOUCHSTART ? PointerPhase::Down
        : type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL
            ? PointerPhase::Up
            : PointerPhase::Move;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change; without this check, lifting one finger
        // would report Up for the others.
        if (!t.isChanged)
            continue;
        // Fingers after the mouse's 0, as in the window host.
        canvas->Pointer(1 + static_cast<int>(static_cast<unsigned>(t.identifier) % 16u), phase,
                        t.targetX, t.targetY);
    }
    // Handled here: no scrolling, no zoom, no mouse events made up from the fingers.
    return EM_TRUE;
}

// Hands the canvas's mouse and touch events to `canvas`; null stops them.
void Listen(const char* target, WebCanvas* canvas) {
    const auto mouse = canvas ? OnMouse : nullptr;
    const auto touch = canvas ? OnTouch : nullptr;
    emscripten_set_mousedown_callback(target, canvas, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(target, canvas, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(target, canvas, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(target, canvas, EM_TRUE, touch);
    emscripten_set_touchmove_callback(target, canvas, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, canvas, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, canvas, EM_TRUE, touch);
}

}  // namespace

engine::Result<std::unique_ptr<WebCanvas>> WebCanvas::Open(const std::string& selector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.alpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0)
        return engine::Error{
            "this browser gives the page no WebGL 2 context (the game draws with it)"};
    emscripten_webgl_make_context_current(context);

    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->_selector = selector;
    canvas->_context = static_cast<int>(context);
    // No callbacks are set yet, so this first sizing raises no `resized`; drawableWidth and
    // drawableHeight give the result.
    canvas->FollowSize();
    canvas->_lastTime = emscripten_get_now();
    canvas->_persistedWrites = engine::StoredWriteCount();
    // Comes last so that no event meets a half-made canvas. The handlers keep the raw pointer,
    // which stays the same when the unique_ptr moves.
    Listen(canvas->_selector.c_str(), canvas.get());
    return canvas;
}

WebCanvas::~WebCanvas() {
    // The handlers hold a pointer to this object, so they must go before it does.
    Listen(_selector.c_str(), nullptr);
    if (_context > 0)
        emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(_context));
}

void WebCanvas::FollowSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(_selector.c_str(), &cssWidth, &cssHeight);
    if (cssWidth < 1 || cssHeight < 1)
        return;  // not laid out (yet): keep the last size
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas of 360 x 640 CSS pixels at a ratio of 2.5 gets a buffer of 900 x 1600.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Stored even when the buffer size comes out unchanged, because Pointer divides by the exact
    // CSS size.
    _cssWidth = cssWidth;
    _cssHeight = cssHeight;
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    emscripten_set_canvas_element_size(_selector.c_str(), width, height);
    if (_callbacks.resized)
        _callbacks.resized(width, height);
}

double WebCanvas::FrameSeconds() {
    const double now = emscripten_get_now();
    const double seconds = (now - _lastTime) / 1000.0;
    _lastTime = now;
    return seconds;
}

// With 360 x 640 CSS pixels and a 900 x 1600 buffer both scales are 2.5, so (36, 64) becomes x =
// 90 and y = 1600 - 160 = 1440. The stored CSS size starts at 1 and FollowSize ignores anything
// smaller, so the divisor is not zero.
void WebCanvas::Pointer(int id, PointerPhase phase, double cssX, double cssY) {
    if (!_callbacks.pointer)
        return;
    // CSS pixels from the top left to drawing-buffer pixels from the bottom left.
    const double sx = static_cast<double>(_width) / _cssWidth;
    const double sy = static_cast<double>(_height) / _cssHeight;
    _callbacks.pointer({id, phase, static_cast<float>(cssX * sx),
                        static_cast<float>(static_cast<double>(_height) - cssY * sy)});
}

void WebCanvas::PersistStoredData() {
    const auto writes = engine::StoredWriteCount();
    if (writes == _persistedWrites)
        return;
    // Noted before the copy starts: a write made during it changes the count again, and the next
    // call asks for another copy.
    _persistedWrites = writes;
    // The page's script (app/web/pre.js) runs one copy at a time and repeats when asked during
    // one.
    EM_ASM({ Module.breakroomPersist(); });
}

}  // namespace breakroom::platform::host
