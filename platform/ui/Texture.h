#pragma once
// Texture: a picture in memory, 8-bit RGBA with straight alpha, that sprites cut from. Rows
// are stored top row first, as image files hold them; texture coordinates have (0, 0) at the
// lower-left corner, so a renderer uploading the rows as they are samples with v flipped.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Result.h"

namespace breakroom::platform::ui {

class Texture : public engine::Resource {
public:
    // rgba holds width * height * 4 bytes; a shorter or longer buffer is cut or padded with
    // transparent black so the size always matches.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Reads a PNG file; the error names the file.
    static engine::Result<std::unique_ptr<Texture>> Load(const std::filesystem::path& file);
    // The same from bytes in memory; source names them in the error.
    static engine::Result<std::unique_ptr<Texture>> Decode(const std::vector<std::uint8_t>& bytes,
                                                           const std::string& source);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // The pixel at (x, y) counted from the lower-left corner, as RGBA bytes; transparent
    // black outside the picture.
    std::uint32_t PixelAt(int x, int y) const;

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace breakroom::platform::ui
