/*
 * Opens an EGL display, trying Mesa's surfaceless platform before the default one, and makes an
 * OpenGL ES 3.0 context on it. Create hands out an object only once both display and context
 * exist, so MakeCurrent and the destructor can use the two handles together. No surface is ever
 * bound, which leaves GL without a default framebuffer.
 */
#include "platform/render/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace breakroom::platform::render::gl {

engine::Result<std::unique_ptr<OffscreenContext>> OffscreenContext::Create() {
    // Extension functions have to be looked up at run time; a null pointer here just leads on to
    // the default display.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        return engine::Error{"no EGL display for offscreen drawing (is Mesa's EGL installed?)"};
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    // When no config matched, count is 0 and the context is asked for without one, which works
    // only where EGL supports config-less contexts.
    EGLContext context = eglCreateContext(display, count ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        // The display is already initialised but no object owns it yet, so it is shut down here.
        eglTerminate(display);
        return engine::Error{"EGL could not make an OpenGL ES 3.0 context"};
    }
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    ctx->_display = display;
    ctx->_context = context;
    ctx->MakeCurrent();
    return ctx;
}

OffscreenContext::~OffscreenContext() {
    if (_display) {
        // EGL only marks a context for deletion while it is current, so it is released from this
        // thread before being destroyed.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
        eglTerminate(_display);
    }
}

void OffscreenContext::MakeCurrent() {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
}

std::string OffscreenContext::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

}  // namespace breakroom::platform::render::gl
