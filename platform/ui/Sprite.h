#pragma once
// Sprite: a picture for images: a rectangle of a texture, with a pivot, nine-slice borders
// and the pixels that make one canvas unit at the canvas's reference density. Found by name
// in the world's resources.

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Texture.h"

namespace breakroom::platform::ui {

struct SpriteDesc {
    engine::Ref<Texture> texture;
    // In texture pixels from the lower-left corner; empty (0 wide) means the whole texture.
    engine::Rect rect{};
    engine::Vec2 pivot{0.5f, 0.5f};
    // Nine-slice insets in pixels: left, bottom, right, top (x, y, z, w).
    engine::Vec4 border{};
    float pixelsPerUnit = 100;
};

class Sprite : public engine::Resource {
public:
    explicit Sprite(SpriteDesc desc);

    Texture* texture() const { return _texture.Get(); }
    const engine::Rect& rect() const { return _rect; }
    engine::Vec2 pivot() const { return _pivot; }
    const engine::Vec4& border() const { return _border; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    void SetBorder(engine::Vec4 border) { _border = border; }

    // The sprite's rectangle in texture coordinates (0 to 1, from the lower-left corner);
    // the unit square when the texture is gone.
    engine::Rect uvRect() const;
    // Natural size in canvas units for a canvas with the given reference density.
    engine::Vec2 NaturalSize(float referencePixelsPerUnit = 100) const;

private:
    engine::Ref<Texture> _texture;
    engine::Rect _rect;
    engine::Vec2 _pivot;
    engine::Vec4 _border;
    float _pixelsPerUnit;
};

}  // namespace breakroom::platform::ui
