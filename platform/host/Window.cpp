/*
 * Runs the game in an SDL window. Open builds SDL, the window and the OpenGL ES context in that
 * order, undoing the earlier steps by hand when a later one fails, and the destructor takes them
 * down in reverse. A frame is meant to go through PollEvents, drawing, Present and PaceFrame.
 * PollEvents turns SDL's top-left coordinates into drawable pixels from the bottom left, using the
 * drawable size that Open reads and resize events renew. Whether the swap or a sleep paces the
 * frames is settled once, in Open.
 */
#include "platform/host/Window.h"

#include <SDL.h>

#include <cstdlib>

namespace breakroom::platform::host {

engine::Result<std::unique_ptr<Window>> Window::Open(const WindowDesc& desc) {
    std::string error;
    // Without a display server SDL may still find a framebuffer or offscreen driver; a window
    // nobody can see is no window. An explicit SDL_VIDEODRIVER still gets its way.
    auto set = [](const char* name) {
        // A variable set to an empty string counts as not set.
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display for a window (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return engine::Error{error};
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display for a window: ") + SDL_GetError();
        return engine::Error{error};
    }
    // SDL applies these attributes to windows and contexts made afterwards, so they have to come
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers only
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (desc.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
    // No Window object exists yet to clean up in its destructor, so each failure path releases
    // what was made before it.
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return engine::Error{error};
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return engine::Error{error};
    }
    std::unique_ptr<Window> w(new Window());
    w->_window = window;
    w->_context = context;
    // The swap interval needs a current context, which SDL_GL_CreateContext has just provided.
    // _vsync is true only when it was asked for and the driver accepted it; PaceFrame then does no
    // waiting of its own.
    w->_vsync = desc.vsync && SDL_GL_SetSwapInterval(1) == 0;
    SDL_GL_GetDrawableSize(window, &w->_width, &w->_height);
    w->_lastTicks = SDL_GetPerformanceCounter();
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for. SDL_Quit then shuts down every SDL
    // subsystem, audio included, so other users of SDL should be closed earlier.
    if (_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    SDL_Quit();
}

bool Window::PollEvents(const WindowCallbacks& cb) {
    bool open = true;
    SDL_Event e;
    auto pointer = [&](int id, PointerPhase phase, float x, float y) {
        if (cb.pointer)
            cb.pointer({id, phase, x, static_cast<float>(_height) - y});
    };
    // Mouse coordinates are in window units; the drawable may be larger on high-DPI screens.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &ww, &wh);
    // A 540 x 960 window with a 1080 x 1920 drawable gives scales of 2: a click at (100, 50)
    // becomes (200, 100), and the lambda flips it to (200, 1820).
    const float sx = static_cast<float>(_width) / static_cast<float>(ww);
    const float sy = static_cast<float>(_height) / static_cast<float>(wh);
    // The loop empties the queue even after a quit event, so the events behind it still reach the
    // callbacks.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                if (cb.quit)
                    cb.quit();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE) {
                    open = false;
                    if (cb.quit)
                        cb.quit();
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &_width, &_height);
                    if (cb.resized)
                        cb.resized(_width, _height);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    pointer(0, PointerPhase::Down, e.button.x * sx, e.button.y * sy);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    pointer(0, PointerPhase::Up, e.button.x * sx, e.button.y * sy);
                break;
            case SDL_MOUSEMOTION:
                // Only drags are passed on; motion with the left button up belongs to no pointer.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    pointer(0, PointerPhase::Move, e.motion.x * sx, e.motion.y * sy);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers come normalised; ids after the mouse's 0.
                PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
                // Finger positions run from 0 to 1, so (0.25, 0.25) on a 1080 x 1920 drawable is
                // (270, 480), flipped to (270, 1440). Finger id 18 becomes pointer 1 + 18 % 16 =
                // 3.
                pointer(1 + static_cast<int>(e.tfinger.fingerId % 16), phase,
                        e.tfinger.x * static_cast<float>(_width),
                        e.tfinger.y * static_cast<float>(_height));
                break;
            }
            default:
                break;
        }
    }
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

double Window::PaceFrame(int targetFrameRate) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (targetFrameRate > 0 && !_vsync) {
        const double target = 1.0 / targetFrameRate;
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _lastTicks) / freq;
        // At 60 frames a second the target is 16.67 ms; with 10 ms gone, 6.67 ms remain, cut to 6
        // because SDL_Delay takes whole milliseconds.
        if (elapsed < target)
            SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
    }
    // Read after the wait, so that the returned time includes it. The first call measures from the
    // end of Open.
    std::uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - _lastTicks) / freq;
    _lastTicks = now;
    return dt;
}

}  // namespace breakroom::platform::host
