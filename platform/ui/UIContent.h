#pragma once
// Loads the interface's pictures and fonts from the content folder into the world's resources.
//
//   sprites/<name>.png          a Texture and a Sprite named <name>
//   sprites/<Atlas>/<name>.png  the same, and the sprite joins the SpriteAtlas named <Atlas>
//   fonts/<name>.ttf            a Font named <name>
//   fonts/aliases.txt           lines "<alias> = <name>": the font <name> again as <alias>
//
// A file that cannot be read is skipped with an error in the log naming it and why; the rest
// still load. Files load in name order, so names resolve the same way on every machine.

#include <filesystem>

#include "platform/engine/World.h"

namespace breakroom::platform::ui {

struct UIContentCounts {
    int sprites = 0;
    int atlases = 0;
    int fonts = 0;   // aliases included
    int errors = 0;  // files or lines skipped
};

class UIContent {
public:
    UIContent() = delete;

    // sprites/ and fonts/ under the content root.
    static UIContentCounts Load(engine::World& world, const std::filesystem::path& contentRoot);
    static UIContentCounts LoadSprites(engine::World& world, const std::filesystem::path& folder);
    static UIContentCounts LoadFonts(engine::World& world, const std::filesystem::path& folder);
};

}  // namespace breakroom::platform::ui
