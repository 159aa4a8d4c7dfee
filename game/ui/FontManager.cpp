/*
 * Finds a font face by its type's name, in the scene manager's list or, with no manager, in the
 * world's resources. A manager whose list lacks the face answers nullptr, and the resources are
 * not tried then.
 */
#include "game/ui/FontManager.h"

namespace breakroom::game {

platform::ui::Font* FontManager::GetFont(FontType fontType) const {
    const std::string_view name = FontTypeName(fontType);
    if (name.empty())
        return nullptr;
    for (const auto& f : fonts)
        if (platform::ui::Font* font = f.Get(); font && font->name() == name)
            return font;
    return nullptr;
}

platform::ui::Font* FontManager::FontFor(FontType fontType) {
    if (FontManager* m = Instance())
        return m->GetFont(fontType);
    const std::string_view name = FontTypeName(fontType);
    platform::engine::World* world = platform::engine::World::Current();
    if (!world || name.empty())
        return nullptr;
    return world->resources.Load<platform::ui::Font>(name);
}

}  // namespace breakroom::game
