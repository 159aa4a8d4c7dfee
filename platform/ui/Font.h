#pragma once
// Font: a TrueType font for text labels, found by name in the world's resources. It answers
// the metrics that text layout needs (per em: scale by the font size in canvas units) and
// renders a glyph's coverage bitmap for a renderer's glyph atlas. Several Font resources may
// share one font file under different names (aliases).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Result.h"

namespace breakroom::platform::ui {

// Vertical metrics per em, y up from the baseline: ascent above (positive), descent below
// (negative), and the gap a line adds after the descent.
struct FontMetrics {
    float ascent = 0.8f;
    float descent = -0.2f;
    float lineGap = 0;
    constexpr float lineHeight() const { return ascent - descent + lineGap; }
};

// One glyph per em: how far the pen moves after it and the box it inks, relative to the pen
// on the baseline, y up.
struct GlyphMetrics {
    float advance = 0;
    engine::Rect box{};
    bool present = false;  // false: the font draws its missing-glyph mark
};

// Coverage (0 to 255) of a rendered glyph, rows top first. offsetX/offsetY place the top-left
// pixel relative to the pen on the baseline, in pixels with y down (offsetY is negative above
// the baseline).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::vector<std::uint8_t> coverage;
};

class Font : public engine::Resource {
public:
    ~Font() override;

    // Reads a .ttf file; the error names the file.
    static engine::Result<std::unique_ptr<Font>> Load(const std::filesystem::path& file);
    // The same from bytes in memory; source names them in the error.
    static engine::Result<std::unique_ptr<Font>> FromBytes(std::vector<std::uint8_t> bytes,
                                                           const std::string& source);
    // A second resource over the same font file, for another name.
    std::unique_ptr<Font> MakeAlias(std::string name) const;

    // The family name the font file gives ("DejaVu Sans"), empty when it gives none.
    const std::string& familyName() const;
    FontMetrics metrics() const;
    GlyphMetrics Glyph(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const { return Glyph(codepoint).present; }
    // Extra advance between a pair of glyphs per em (negative draws them closer).
    float Kerning(char32_t left, char32_t right) const;
    // The glyph rendered at pixelSize pixels per em.
    GlyphBitmap Rasterize(char32_t codepoint, float pixelSize) const;

private:
    struct Data;
    explicit Font(std::shared_ptr<Data> data);
    std::shared_ptr<Data> _data;
};

}  // namespace breakroom::platform::ui
