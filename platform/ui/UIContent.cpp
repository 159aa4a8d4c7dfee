/*
 * Walks the sprite and font folders and registers what it finds in the world's resources, counting
 * successes and failures as it goes. Sprites load through a recursive walk that passes the current
 * atlas down, while fonts load in two passes, the font files first and then the alias lines that
 * refer to them. A bad file or line is logged, counted and passed over, so the caller learns of
 * trouble from the error count.
 */
#include "platform/ui/UIContent.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Texture.h"

namespace breakroom::platform::ui {

namespace fs = std::filesystem;

namespace {

// Only the file's extension is lowered, so "A.PNG" matches ".png"; the entries in exts must be
// lower case and include the dot.
bool HasExtension(const fs::path& p, std::initializer_list<const char*> exts) {
    std::string e = p.extension().string();
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(exts.begin(), exts.end(), [&](const char* x) { return e == x; });
}

// Entries of a folder in name order; empty (with ec set) when it cannot be listed.
std::vector<fs::directory_entry> Listing(const fs::path& folder, std::error_code& ec) {
    std::vector<fs::directory_entry> out;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(*it);
    // A directory iterator gives entries in no specified order, so the sort is what makes loading
    // repeatable.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    return out;
}

std::string Trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space character, so the erase
    // takes only the tail; an all-space string is already empty by now.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

void LoadSpriteFolder(engine::World& world, const fs::path& folder, SpriteAtlas* atlas,
                      UIContentCounts& counts) {
    std::error_code ec;
    for (const fs::directory_entry& entry : Listing(folder, ec)) {
        const fs::path& path = entry.path();
        if (entry.is_directory()) {
            SpriteAtlas* inner = atlas;
            // Only a folder met outside an atlas starts one. Deeper folders pass the same atlas
            // on, so Icons/small/a.png joins Icons.
            if (!inner) {
                inner = &world.resources.Emplace<SpriteAtlas>(path.filename().string());
                ++counts.atlases;
            }
            LoadSpriteFolder(world, path, inner, counts);
            continue;
        }
        if (!entry.is_regular_file() || !HasExtension(path, {".png"}))
            continue;
        auto loaded = Texture::Load(path);
        if (!loaded) {
            world.log.Error("ui: sprite skipped: {}", loaded.ErrorMessage());
            ++counts.errors;
            continue;
        }
        std::unique_ptr<Texture> texture = std::move(*loaded);
        const std::string name = path.stem().string();
        texture->SetName(name);
        // The resources take ownership first, because the sprite keeps a pointer to the texture.
        Texture& tex = world.resources.Add(std::move(texture));
        Sprite& sprite = world.resources.Emplace<Sprite>(name, SpriteDesc{.texture = &tex});
        ++counts.sprites;
        // A repeated name, possible when subfolders share an atlas, affects only the atlas: the
        // sprite is already registered and counted.
        if (atlas && !atlas->Add(sprite)) {
            world.log.Warning("ui: atlas '{}' already holds a sprite '{}'; '{}' is left out",
                              atlas->name(), name, path.string());
        }
    }
    // Checked after the loop, so entries listed before a failure are still loaded. Each nested
    // call reports its own folder.
    if (ec) {
        world.log.Error("ui: cannot read the sprite folder '{}': {}", folder.string(),
                        ec.message());
        ++counts.errors;
    }
}

}  // namespace

UIContentCounts UIContent::Load(engine::World& world, const fs::path& contentRoot) {
    UIContentCounts a = LoadSprites(world, contentRoot / "sprites");
    const UIContentCounts b = LoadFonts(world, contentRoot / "fonts");
    // Only fonts and errors are added, since loading fonts leaves the sprite and atlas counts at
    // zero.
    a.fonts += b.fonts;
    a.errors += b.errors;
    return a;
}

UIContentCounts UIContent::LoadSprites(engine::World& world, const fs::path& folder) {
    UIContentCounts counts;
    LoadSpriteFolder(world, folder, nullptr, counts);
    return counts;
}

UIContentCounts UIContent::LoadFonts(engine::World& world, const fs::path& folder) {
    UIContentCounts counts;
    std::error_code ec;
    // Alias targets are looked up here, so a line can name only a font file loaded by this call,
    // not another alias.
    std::vector<Font*> loaded;
    for (const fs::directory_entry& entry : Listing(folder, ec)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || !HasExtension(path, {".ttf", ".otf"}))
            continue;
        auto read = Font::Load(path);
        if (!read) {
            world.log.Error("ui: font skipped: {}", read.ErrorMessage());
            ++counts.errors;
            continue;
        }
        std::unique_ptr<Font> font = std::move(*read);
        font->SetName(path.stem().string());
        loaded.push_back(&world.resources.Add(std::move(font)));
        ++counts.fonts;
    }
    if (ec) {
        world.log.Error("ui: cannot read the font folder '{}': {}", folder.string(), ec.message());
        ++counts.errors;
        // Leaves before the aliases are read, so an unreadable folder gives one error and not
        // another for each alias line.
        return counts;
    }

    const fs::path aliases = folder / "aliases.txt";
    std::ifstream in(aliases);
    std::string line;
    // Without an aliases file the stream is false at once and the loop never runs, which is no
    // error. The number also advances on blank and comment lines, so messages give the true line
    // in the file.
    for (int number = 1; in && std::getline(in, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t eq = line.find('=');
        // The first '=' splits the line, so "Title = Sans" gives "Title" and "Sans". A line
        // without one leaves both parts empty and fails the check below.
        const std::string alias = eq == std::string::npos ? "" : Trim(line.substr(0, eq));
        const std::string target = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
        if (alias.empty() || target.empty()) {
            world.log.Error("ui: {}:{}: expected '<alias> = <font>', found '{}'", aliases.string(),
                            number, line);
            ++counts.errors;
            continue;
        }
        // The match is exact, case included, against the file name without its extension.
        auto it = std::find_if(loaded.begin(), loaded.end(),
                               [&](const Font* f) { return f->name() == target; });
        if (it == loaded.end()) {
            world.log.Error("ui: {}:{}: alias '{}' names the font '{}', which is not in {}",
                            aliases.string(), number, alias, target, folder.string());
            ++counts.errors;
            continue;
        }
        world.resources.Add((*it)->MakeAlias(alias));
        ++counts.fonts;
    }
    return counts;
}

}  // namespace breakroom::platform::ui
