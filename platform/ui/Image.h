#pragma once
// Image: a sprite drawn over its rectangle, tinted by its colour. Simple stretches the sprite;
// Sliced keeps the sprite's borders at their natural size and stretches the middle; Filled
// draws only a share of it (fillAmount, 0 to 1) from an origin: across (left or right), up or
// down (bottom or top), or round the centre like a clock hand (starting at the bottom, right,
// top or left, clockwise or not). Without a sprite it is a plain rectangle of its colour.
// For layouts its preferred size is the sprite's natural size.

#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Sprite.h"

namespace breakroom::platform::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic, public ILayoutElement {
public:
    // Editor-set fields.
    engine::Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's shape inside the rect
    bool fillCenter = true;       // Sliced: draw the middle
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // held to 0..1 when drawn
    bool fillClockwise = true;
    int fillOrigin = 0;

    const Texture* mainTexture() const override;
    // Sizes the rectangle to the sprite's natural size (anchors brought together).
    void SetNativeSize();

    float LayoutMinSize(int /*axis*/) const override { return 0; }
    float LayoutPreferredSize(int axis) const override;
    float LayoutFlexibleSize(int /*axis*/) const override { return -1; }

protected:
    void PopulateMesh(UIMesh& mesh) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float ReferencePixelsPerUnit() const;
    void PopulateSliced(UIMesh& mesh, const engine::Rect& r, const engine::Rect& uv) const;
    void PopulateFilled(UIMesh& mesh, engine::Rect r, engine::Rect uv) const;
};

}  // namespace breakroom::platform::ui
