/*
 * Keeps references to sprites in a list and searches it in order by name. A reference whose sprite
 * is gone stays in the list, so each walk skips it.
 */
#include "platform/ui/SpriteAtlas.h"

namespace breakroom::platform::ui {

bool SpriteAtlas::Add(Sprite& sprite) {
    // Only live sprites count as holders, so a name becomes free again once its sprite is gone.
    if (GetSprite(sprite.name()))
        return false;
    _sprites.emplace_back(&sprite);
    return true;
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& s : _sprites) {
        if (Sprite* p = s.Get(); p && p->name() == name)
            return p;
    }
    return nullptr;
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
    std::vector<Sprite*> out;
    for (const auto& s : _sprites) {
        if (Sprite* p = s.Get())
            out.push_back(p);
    }
    return out;
}

int SpriteAtlas::spriteCount() const {
    int n = 0;
    for (const auto& s : _sprites)
        n += s ? 1 : 0;
    return n;
}

}  // namespace breakroom::platform::ui
