/*
 * Turns encoded picture bytes, from disk or memory, into an RGBA pixel buffer and reads single
 * pixels back from it. Loading a file only adds the read, so both routes share one decoder and its
 * errors.
 */
#include "platform/ui/Texture.h"

#include <stb_image.h>

#include "platform/engine/Files.h"

namespace breakroom::platform::ui {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0), _pixels(std::move(rgba)) {
    // The clamped members set the size, not the arguments, so a negative width or height gives an
    // empty buffer.
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
}

engine::Result<std::unique_ptr<Texture>> Texture::Load(const std::filesystem::path& file) {
    auto bytes = engine::ReadWholeFile(file);
    if (!bytes)
        return bytes.GetError();
    return Decode(*bytes, file.string());
}

engine::Result<std::unique_ptr<Texture>> Texture::Decode(const std::vector<std::uint8_t>& bytes,
                                                         const std::string& source) {
    if (bytes.empty())
        return engine::Error{"'" + source + "' is empty"};
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the buffer RGBA whatever the file holds, and the length of the
    // copy below relies on that.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        return engine::Error{"'" + source + "' is not a readable picture (" +
                             (why ? why : "unknown") + ")"};
    }
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_unique<Texture>(w, h, std::move(pixels));
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    // In a picture 10 wide and 4 high, (2, 0) falls in row 3, so its red byte is at (3 * 10 + 2) *
    // 4 = 128.
    const int row = _height - 1 - y;  // rows are stored top first
    const std::size_t i = (static_cast<std::size_t>(row) * _width + x) * 4;
    return static_cast<std::uint32_t>(_pixels[i]) << 24 |
           static_cast<std::uint32_t>(_pixels[i + 1]) << 16 |
           static_cast<std::uint32_t>(_pixels[i + 2]) << 8 | _pixels[i + 3];
}

}  // namespace breakroom::platform::ui
