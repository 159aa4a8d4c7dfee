// PNG reading and writing with stb. Static so the image module's own stb copy cannot clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/render/gl/GlRenderer.h"

namespace breakroom::platform::render::gl {

// Checks the size before opening, so an empty image leaves an existing file untouched. After that
// the file is truncated, and a failed write or encode removes it rather than leaving half a PNG.
// image.rgba must hold width * height * 4 bytes.
engine::Result<void> WritePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0)
        return engine::Error{"cannot write an empty image to " + path};
    // Written through our own file so that a failure can say why (a missing folder, no
    // permission, a full disk).
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return engine::Error{"cannot write " + path + ": " + std::strerror(errno)};
    // stb's callback returns nothing, so the first write error travels back through its context
    // pointer.
    struct Sink {
        std::FILE* file;
        int error = 0;
    } sink{file};
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* s = static_cast<Sink*>(context);
            // Once a write has failed the later chunks are skipped, which keeps the errno of the
            // first cause.
            if (!s->error && std::fwrite(data, 1, static_cast<std::size_t>(size), s->file) !=
                                 static_cast<std::size_t>(size)) {
                s->error = errno;
            }
        },
        &sink, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    // fclose flushes what is still buffered, so a full disk may show only now. It runs in every
    // case, but its error counts only if no write failed before.
    if (std::fclose(file) != 0 && !sink.error)
        sink.error = errno;
    if (!encoded || sink.error) {
        std::remove(path.c_str());
        return engine::Error{
            "cannot write " + path + ": " +
            (sink.error ? std::strerror(sink.error) : "the picture could not be encoded")};
    }
    return {};
}

// Asks stb for four channels, so grey or RGB files come back as RGBA too; `channels` receives the
// file's own count.
engine::Result<Image> ReadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        return engine::Error{"cannot read " + path + ": " +
                             (stbi_failure_reason() ? stbi_failure_reason() : "unknown")};
    }
    Image image;
    image.width = w;
    image.height = h;
    // The cast comes first so that the whole product is computed in size_t rather than int.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace breakroom::platform::render::gl
