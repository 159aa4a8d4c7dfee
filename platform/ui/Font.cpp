/*
 * Loads a TrueType font through stb_truetype and answers metrics, kerning and glyph bitmaps from
 * it. Load reads the file and passes the bytes to FromBytes, which checks them, sets up the shared
 * Data and converts font units to ems. Glyph queries go through a cache in Data, and aliases share
 * that same Data, cache included.
 */
#include "platform/ui/Font.h"

#include <unordered_map>

#include <stb_truetype.h>

#include "platform/engine/Files.h"

namespace breakroom::platform::ui {

struct Font::Data {
    std::vector<std::uint8_t> bytes;  // stbtt_fontinfo points into these
    stbtt_fontinfo info{};
    float emScale = 1;  // font units to ems
    FontMetrics metrics;
    std::string family;
    // Layout asks the same few glyphs over and over; the cmap search is worth keeping.
    mutable std::unordered_map<char32_t, std::pair<int, GlyphMetrics>> glyphs;

    int GlyphIndex(char32_t cp) const { return Lookup(cp).first; }
    // Even a const query may insert into the cache. The returned reference stays valid as the map
    // grows, since unordered_map does not move its elements on a rehash.
    const std::pair<int, GlyphMetrics>& Lookup(char32_t cp) const {
        auto it = glyphs.find(cp);
        if (it != glyphs.end())
            return it->second;
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        GlyphMetrics g;
        // Index 0 is the missing-glyph mark; its metrics are still cached, so absent characters
        // have an advance too.
        g.present = index != 0;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
        g.advance = static_cast<float>(advance) * emScale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // A glyph without an outline, such as a space, can give no box, and then the box stays
        // zero.
        if (stbtt_GetGlyphBox(&info, index, &x0, &y0, &x1, &y1)) {
            g.box = {static_cast<float>(x0) * emScale, static_cast<float>(y0) * emScale,
                     static_cast<float>(x1 - x0) * emScale, static_cast<float>(y1 - y0) * emScale};
        }
        return glyphs.emplace(cp, std::make_pair(index, g)).first->second;
    }
};

namespace {

// The name table holds Windows names as UTF-16 big-endian; family names are Latin in
// practice, and anything beyond one byte is kept as '?'.
std::string FamilyName(const stbtt_fontinfo& info) {
    int length = 0;
    const char* s = stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                            STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 1);
    std::string out;
    if (!s)
        return out;
    // The length is in bytes, two per character: 00 44 gives 'D', and an odd last byte is skipped.
    for (int i = 0; i + 1 < length; i += 2) {
        const unsigned hi = static_cast<unsigned char>(s[i]);
        const unsigned lo = static_cast<unsigned char>(s[i + 1]);
        out.push_back(hi == 0 && lo < 0x80 ? static_cast<char>(lo) : '?');
    }
    return out;
}

}  // namespace

Font::Font(std::shared_ptr<Data> data) : _data(std::move(data)) {}
Font::~Font() = default;

engine::Result<std::unique_ptr<Font>> Font::Load(const std::filesystem::path& file) {
    auto bytes = engine::ReadWholeFile(file);
    if (!bytes)
        return bytes.GetError();
    return FromBytes(std::move(*bytes), file.string());
}

engine::Result<std::unique_ptr<Font>> Font::FromBytes(std::vector<std::uint8_t> bytes,
                                                      const std::string& source) {
    auto data = std::make_shared<Data>();
    // Moved into place before stbtt_InitFont, because info keeps a pointer to these bytes; they
    // must not be reallocated afterwards.
    data->bytes = std::move(bytes);
    // The rasteriser reads table offsets without bounds checks; a file too short to hold the
    // table directory it claims is refused before it looks.
    if (data->bytes.size() < 12)
        return engine::Error{"'" + source + "' is too short to be a TrueType font"};
    const int offset = stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
    // The table count is big-endian and each directory entry takes 16 bytes after a 12-byte
    // header: 16 tables need 12 + 256 = 268 bytes. A nonzero offset, as in a font collection, is
    // refused too.
    const std::size_t tables = static_cast<std::size_t>(data->bytes[4]) << 8 | data->bytes[5];
    if (offset != 0 || 12 + tables * 16 > data->bytes.size() ||
        !stbtt_InitFont(&data->info, data->bytes.data(), 0)) {
        return engine::Error{"'" + source + "' is not a TrueType font"};
    }
    // One over the units per em: at 2048 units, an advance of 1024 becomes 0.5.
    data->emScale = stbtt_ScaleForMappingEmToPixels(&data->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&data->info, &ascent, &descent, &gap);
    data->metrics = {static_cast<float>(ascent) * data->emScale,
                     static_cast<float>(descent) * data->emScale,
                     static_cast<float>(gap) * data->emScale};
    data->family = FamilyName(data->info);
    return std::unique_ptr<Font>(new Font(std::move(data)));
}

std::unique_ptr<Font> Font::MakeAlias(std::string name) const {
    auto alias = std::unique_ptr<Font>(new Font(_data));
    alias->SetName(std::move(name));
    return alias;
}

const std::string& Font::familyName() const {
    return _data->family;
}

FontMetrics Font::metrics() const {
    return _data->metrics;
}

GlyphMetrics Font::Glyph(char32_t codepoint) const {
    return _data->Lookup(codepoint).second;
}

// The pair's kerning is read in font units by glyph index, then scaled to ems like the advances.
float Font::Kerning(char32_t left, char32_t right) const {
    const int a = _data->GlyphIndex(left), b = _data->GlyphIndex(right);
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_data->info, a, b)) * _data->emScale;
}

GlyphBitmap Font::Rasterize(char32_t codepoint, float pixelSize) const {
    GlyphBitmap out;
    if (pixelSize <= 0)
        return out;
    const int index = _data->GlyphIndex(codepoint);
    const float scale = stbtt_ScaleForMappingEmToPixels(&_data->info, pixelSize);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // stb allocates the bitmap, so it is copied into coverage and then freed. Without one, the
    // result keeps zero size and empty coverage.
    unsigned char* bitmap =
        stbtt_GetGlyphBitmap(&_data->info, scale, scale, index, &w, &h, &xoff, &yoff);
    if (bitmap) {
        out.width = w;
        out.height = h;
        out.offsetX = xoff;
        out.offsetY = yoff;
        out.coverage.assign(bitmap, bitmap + static_cast<std::size_t>(w) * h);
        stbtt_FreeBitmap(bitmap, nullptr);
    }
    return out;
}

}  // namespace breakroom::platform::ui
