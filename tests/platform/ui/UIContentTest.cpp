// The shipped pictures and fonts load by name; broken files are skipped with a message naming
// them; textures keep their rows the right way up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/World.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UIContent.h"

namespace breakroom::platform::ui {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

// Loads content into an engine World, from the shipped folder or from a temporary one the test has
// filled, then checks the returned counts, the captured log and the resources found by name. A
// LogCapture has to be attached before UIContent::Load runs, or the messages would be missed. The
// tests at the end need no world: they construct Texture, Sprite and Font directly and check pixel
// order, texture coordinates and the errors for bad input.
const fs::path kContent = BREAKROOM_CONTENT_DIR;

// A folder that lives as long as the test's variable. The test's name is part of the path, so
// tests in this program do not share one.
struct TempFolder {
    fs::path path;
    TempFolder() {
        path =
            fs::temp_directory_path() /
            ("breakroom_ui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left behind if it ended before the destructor ran.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void Write(const fs::path& relative, const std::string& bytes) const {
        fs::create_directories((path / relative).parent_path());
        // Binary mode keeps the picture's bytes unchanged. The stream is a temporary that closes
        // at the end of the statement, so the file is complete before anything loads it.
        std::ofstream(path / relative, std::ios::binary) << bytes;
    }
};

TEST(UIContent, LoadsTheShippedSpritesAtlasAndFonts) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    LogCapture log(world.log);
    const UIContentCounts counts = UIContent::Load(world, kContent);
    EXPECT_EQ(counts.errors, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // A lower bound, so that adding pictures does not break the test.
    EXPECT_GE(counts.sprites, 8);
    EXPECT_EQ(counts.atlases, 1);

    for (const char* name : {"square", "circle", "ring", "banknote", "heart", "coin"})
        EXPECT_NE(world.resources.Load<Sprite>(name), nullptr) << name;
    const Sprite* heart = world.resources.Load<Sprite>("heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->rect(), (engine::Rect{0, 0, 64, 64}));
    ASSERT_NE(heart->texture(), nullptr);
    // The lowest byte of a pixel is its alpha.
    EXPECT_EQ(heart->texture()->PixelAt(0, 0) & 0xFF, 0u);      // a transparent corner
    EXPECT_GT(heart->texture()->PixelAt(32, 30) & 0xFF, 200u);  // an opaque middle

    const SpriteAtlas* atlas = world.resources.Load<SpriteAtlas>("UIAtlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetSprite("play"), nullptr);
    EXPECT_NE(atlas->GetSprite("cash_icon"), nullptr);
    EXPECT_EQ(atlas->GetSprite("square"), nullptr);  // a sprite, but not in the atlas
    EXPECT_EQ(atlas->GetSprite("Play"), nullptr);    // names are exact
    EXPECT_EQ(atlas->GetSprite(""), nullptr);

    for (const char* name :
         {"DejaVuSans", "DejaVuSans-Bold", "OdudaRegular", "OdudaSemiBold", "OdudaBold"})
        EXPECT_NE(world.resources.Load<Font>(name), nullptr) << name;
    const Font* bold = world.resources.Load<Font>("OdudaBold");
    ASSERT_NE(bold, nullptr);
    // The family name differs from the name it was loaded by: "OdudaBold" is an alias for another
    // font file.
    EXPECT_EQ(bold->familyName(), "DejaVu Sans");
    EXPECT_GT(bold->metrics().ascent, 0.5f);
    EXPECT_LT(bold->metrics().descent, 0);
    EXPECT_TRUE(bold->HasGlyph('A'));
    EXPECT_TRUE(bold->HasGlyph(U'é'));
    EXPECT_FALSE(bold->HasGlyph(0x10FFFD));
    EXPECT_GT(bold->Glyph('W').advance, bold->Glyph('i').advance);
    const GlyphBitmap a = bold->Rasterize('A', 32);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.height, 15);
    EXPECT_LT(a.offsetY, 0);  // drawn above the baseline
    // Counts pixels more than half covered, so a bitmap of the right size with nothing drawn in it
    // would fail.
    int inked = 0;
    for (auto c : a.coverage)
        inked += c > 128 ? 1 : 0;
    EXPECT_GT(inked, 20);
}

TEST(UIContent, SkipsBrokenFilesAndNamesThem) {
    TempFolder tmp;
    // A real picture is borrowed from the shipped content, so the good files differ from the
    // broken one only in their bytes.
    std::ifstream square(kContent / "sprites" / "square.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(square)),
                          std::istreambuf_iterator<char>());
    tmp.Write("sprites/good.png", png);
    tmp.Write("sprites/broken.png", "not a picture");
    tmp.Write("sprites/notes.txt", "ignored");
    tmp.Write("sprites/Icons/good.png", png);
    tmp.Write("sprites/Icons/deep/good.png", png);  // same name in the same atlas
    tmp.Write("fonts/broken.ttf", std::string(64, 'x'));
    tmp.Write("fonts/aliases.txt", "# comment\n\nNice = broken\nno equals sign\n = x\n");

    engine::World world{engine::WorldDesc{.consoleLog = false}};
    LogCapture log(world.log);
    const UIContentCounts counts = UIContent::Load(world, tmp.path);
    // Both pictures under Icons count as sprites, although the atlas keeps only one. The text file
    // is neither counted nor reported.
    EXPECT_EQ(counts.sprites, 3);
    EXPECT_EQ(counts.atlases, 1);
    EXPECT_EQ(counts.fonts, 0);
    EXPECT_EQ(counts.errors, 5);  // the picture, the font, three alias lines
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.ttf"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "aliases.txt:3: alias 'Nice' names the font 'broken'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "aliases.txt:4: expected"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "atlas 'Icons' already holds a sprite 'good'"));
    // The subfolder belongs to the atlas of the folder above it, so the second "good" clashes
    // there. That is a warning and does not add to the errors.
    EXPECT_EQ(world.resources.Load<SpriteAtlas>("Icons")->spriteCount(), 1);
}

TEST(UIContent, AMissingFolderIsAnError) {
    TempFolder tmp;
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    LogCapture log(world.log);
    const UIContentCounts counts = UIContent::Load(world, tmp.path / "nowhere");
    EXPECT_EQ(counts.errors, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere"));
}

TEST(Texture, RowsAreStoredTopFirstAndReadFromTheBottom) {
    // Two rows: red on top, blue below.
    Texture t(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    // Pixels read as red, green, blue, alpha from the highest byte down, and y = 0 is the bottom
    // row, here blue.
    EXPECT_EQ(t.PixelAt(0, 0), 0x0000FFFFu);
    EXPECT_EQ(t.PixelAt(0, 1), 0xFF0000FFu);
    // x = 1 is outside a texture one pixel wide and reads as 0.
    EXPECT_EQ(t.PixelAt(1, 0), 0u);
    Texture shortData(2, 2, {1, 2, 3});  // padded to size
    // 2 x 2 pixels of 4 bytes make 16, though only 3 were given.
    EXPECT_EQ(shortData.pixels().size(), 16u);
    auto empty = Texture::Decode({}, "empty.png");
    ASSERT_FALSE(empty);
    EXPECT_NE(empty.ErrorMessage().find("empty.png"), std::string::npos);
}

TEST(Sprite, CutsFromItsTextureAndMeasuresAtTheCanvasDensity) {
    Texture t(200, 100, {});
    Sprite s({.texture = &t, .rect = {50, 25, 100, 50}, .pixelsPerUnit = 200});
    // Offsets and sizes are divided by the texture's: 50 / 200, 25 / 100, 100 / 200 and 50 / 100.
    EXPECT_EQ(s.uvRect(), (engine::Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    // At 200 pixels per unit, 100 x 50 pixels are 0.5 x 0.25 units, and a canvas density of 100
    // makes that 50 x 25.
    EXPECT_EQ(s.NaturalSize(100), (engine::Vec2{50, 25}));
    // With no rectangle given, the sprite covers the whole texture.
    Sprite whole({.texture = &t});
    EXPECT_EQ(whole.rect(), (engine::Rect{0, 0, 200, 100}));
}

TEST(Font, RefusesWhatIsNotAFont) {
    auto tiny = Font::FromBytes({1, 2, 3}, "tiny.ttf");
    ASSERT_FALSE(tiny);
    EXPECT_NE(tiny.ErrorMessage().find("tiny.ttf"), std::string::npos);
    std::vector<std::uint8_t> fake(200, 0);
    fake[0] = 0;
    fake[1] = 1;     // a TrueType version tag ...
    fake[4] = 0xFF;  // ... claiming far more tables than the file holds
    // The table count has to be checked against the file's length before any table is read.
    EXPECT_FALSE(Font::FromBytes(fake, "fake.ttf"));
    auto missing = Font::Load("/no/such/font.ttf");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("/no/such/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace breakroom::platform::ui
