#pragma once
// SpriteAtlas: a named set of sprites answering a picture by name, or nothing when it holds
// none of that name. The content loader makes one for each folder of pictures.

#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Sprite.h"

namespace breakroom::platform::ui {

class SpriteAtlas : public engine::Resource {
public:
    // Adds a sprite; a second sprite of a name already held is refused (false) so that a
    // name always answers the same picture.
    bool Add(Sprite& sprite);
    // The sprite of that name (exact, case-sensitive), or nullptr.
    Sprite* GetSprite(std::string_view name) const;
    bool Contains(std::string_view name) const { return GetSprite(name) != nullptr; }
    // Live sprites, in the order they were added.
    std::vector<Sprite*> GetSprites() const;
    int spriteCount() const;

private:
    std::vector<engine::Ref<Sprite>> _sprites;
};

}  // namespace breakroom::platform::ui
