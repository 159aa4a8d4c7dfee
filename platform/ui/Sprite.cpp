/*
 * Fixes a sprite's rectangle and density once at construction, then derives texture coordinates
 * and canvas size from them on request. The texture is looked up again on each call because it may
 * have gone since.
 */
#include "platform/ui/Sprite.h"

namespace breakroom::platform::ui {

using engine::Rect;
using engine::Vec2;

Sprite::Sprite(SpriteDesc desc)
    : _texture(std::move(desc.texture)),
      _rect(desc.rect),
      _pivot(desc.pivot),
      _border(desc.border),
      _pixelsPerUnit(desc.pixelsPerUnit > 0 ? desc.pixelsPerUnit : 100) {
    if (_rect.width <= 0 || _rect.height <= 0) {
        const Texture* t = _texture.Get();
        _rect = t ? Rect{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())}
                  : Rect{0, 0, 0, 0};
    }
}

Rect Sprite::uvRect() const {
    const Texture* t = _texture.Get();
    if (!t || t->width() <= 0 || t->height() <= 0)
        return {0, 0, 1, 1};
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

Vec2 Sprite::NaturalSize(float referencePixelsPerUnit) const {
    // The constructor replaces a density of 0 or less by 100, so this never divides by zero. A 200
    // pixel width at density 50 and reference 100 gives 400 units.
    const float k = referencePixelsPerUnit / _pixelsPerUnit;
    return {_rect.width * k, _rect.height * k};
}

}  // namespace breakroom::platform::ui
