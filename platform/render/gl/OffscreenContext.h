#pragma once
// An OpenGL ES 3 context with no window (EGL's surfaceless platform, as Mesa provides it), for
// screenshots, render tests and benchmarks. Draw into a framebuffer object of your own.

#include <memory>
#include <string>

#include "platform/engine/Result.h"

namespace breakroom::platform::render::gl {

class OffscreenContext {
public:
    // Makes the context current on this thread; an error when no EGL display or ES 3 context is
    // to be had.
    static engine::Result<std::unique_ptr<OffscreenContext>> Create();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void MakeCurrent();
    // The GL renderer string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string RendererName() const;

private:
    OffscreenContext() = default;
    void* _display = nullptr;
    void* _context = nullptr;
};

}  // namespace breakroom::platform::render::gl
