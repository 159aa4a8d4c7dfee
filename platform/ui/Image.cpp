/*
 * Turns a sprite, a tint and the fill settings into quads or a triangle fan, and reports the
 * sprite's natural size to automatic layout. PopulateMesh settles the target and texture
 * rectangles first, then draws one quad or passes both to the sliced or filled builder, which cut
 * the two in step so the picture is cropped rather than distorted. The layout size, SetNativeSize
 * and the sliced borders all scale through ReferencePixelsPerUnit. The layout registration lasts
 * from OnEnable to OnDisable.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

using engine::Color;
using engine::Rect;
using engine::Vec2;

void Image::OnEnable() {
    Graphic::OnEnable();
    // Registered as a size element only: no controller, no self controller and no ignorer.
    world().Service<UISystem>().RegisterLayout(*this, this, nullptr, false, nullptr);
}

void Image::OnDisable() {
    Graphic::OnDisable();
    // The lookup may give null, in which case there is no registry left to leave.
    if (auto* ui = world().FindService<UISystem>())
        ui->UnregisterLayout(*this);
}

const Texture* Image::mainTexture() const {
    const Sprite* s = sprite.Get();
    return s ? s->texture() : nullptr;
}

float Image::ReferencePixelsPerUnit() const {
    const Canvas* c = canvas();
    // Without a canvas, or with a setting that is not positive, the scale falls back to 100.
    return c && c->referencePixelsPerUnit > 0 ? c->referencePixelsPerUnit : 100.0f;
}

float Image::LayoutPreferredSize(int axis) const {
    const Sprite* s = sprite.Get();
    if (!s)
        return 0;
    const Vec2 size = s->NaturalSize(ReferencePixelsPerUnit());
    return axis == 0 ? size.x : size.y;
}

void Image::SetNativeSize() {
    engine::RectTransform* rt = rectTransform();
    const Sprite* s = sprite.Get();
    if (!rt || !s)
        return;
    // With both anchors at one point the size delta is the whole size, not an addition to the span
    // between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s->NaturalSize(ReferencePixelsPerUnit()));
}

void Image::PopulateMesh(UIMesh& mesh) const {
    const Sprite* s = sprite.Get();
    Rect r = rectTransform()->rect();
    const Rect uv = s ? s->uvRect() : Rect{0, 0, 1, 1};
    // The height tests guard the two ratio divisions. A square sprite in a 200 by 100 rectangle
    // has ratio 1 against 2, so the width drops to 100; with pivot.x at 0.5, x moves right by 50.
    if (preserveAspect && s && type != ImageType::Sliced && s->rect().height > 0 && r.height > 0) {
        const float spriteRatio = s->rect().width / s->rect().height;
        const Vec2 pivot = rectTransform()->pivot();
        if (spriteRatio > r.width / r.height) {
            const float h = r.width / spriteRatio;
            // Sharing the spare space by the pivot fraction leaves the pivot point where it was.
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    switch (type) {
        case ImageType::Simple:
            mesh.AddQuad(r, uv, color);
            break;
        case ImageType::Sliced:
            PopulateSliced(mesh, r, uv);
            break;
        case ImageType::Filled:
            PopulateFilled(mesh, r, uv);
            break;
    }
}

void Image::PopulateSliced(UIMesh& mesh, const Rect& r, const Rect& uv) const {
    const Sprite* s = sprite.Get();
    const engine::Vec4 b = s ? s->border() : engine::Vec4{};
    const Texture* tex = s ? s->texture() : nullptr;
    // With no border on any side there is nothing to slice, so a single stretched quad is enough.
    // Returning here also means the sprite and texture are non-null below.
    if (!s || !tex || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) {
        mesh.AddQuad(r, uv, color);
        return;
    }
    // Borders in canvas units, shrunk together when the rectangle is smaller than they are.
    const float k = ReferencePixelsPerUnit() / s->pixelsPerUnit();
    // The border's x, y, z and w are left, bottom, right and top in texture pixels. At 100
    // reference pixels and 50 sprite pixels per unit, a 20 pixel border becomes 40 canvas units.
    float left = b.x * k, bottom = b.y * k, right = b.z * k, top = b.w * k;
    // Left 30 and right 10 in a width of 20 give a factor of 0.5, so they become 15 and 5 and
    // leave no middle. Without this the column edges would cross.
    if (left + right > r.width && left + right > 0) {
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // Texture cuts use the unscaled borders divided by the texture size, so a shrunken border
    // still shows all of its pixels. A 16 pixel border on a 64 pixel wide texture takes 0.25 of
    // the u range.
    const float us[4] = {uv.x, uv.x + b.x / tw, uv.x + uv.width - b.z / tw, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + b.y / th, uv.y + uv.height - b.w / th, uv.y + uv.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1)
                continue;
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A border of zero, or borders that use up the whole side, leave empty cells that need
            // no quad.
            if (cell.width <= 0 || cell.height <= 0)
                continue;
            mesh.AddQuad(cell, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]},
                         color);
        }
    }
}

// Both rectangles are taken by value because the straight fills trim them in place.
void Image::PopulateFilled(UIMesh& mesh, Rect r, Rect uv) const {
    const float amount = engine::math::Clamp01(fillAmount);
    if (amount <= 0)
        return;
    if (fillMethod == FillMethod::Horizontal) {
        // Width 200 at amount 0.25 gives a cut of 150 and leaves 50. The texture loses the same
        // share, so the sprite is cropped instead of squeezed.
        const float cut = r.width * (1 - amount), ucut = uv.width * (1 - amount);
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
            // Filling from the right keeps the far end, so the start moves along by the part cut
            // off.
            r.x += cut;
            uv.x += ucut;
        }
        r.width -= cut;
        uv.width -= ucut;
        mesh.AddQuad(r, uv, color);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const float cut = r.height * (1 - amount), vcut = uv.height * (1 - amount);
        if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
            r.y += cut;
            uv.y += vcut;
        }
        r.height -= cut;
        uv.height -= vcut;
        mesh.AddQuad(r, uv, color);
        return;
    }
    if (amount >= 1) {
        mesh.AddQuad(r, uv, color);
        return;
    }
    // Round the centre: the swept wedge of the square [-1, 1]^2, stretched over the rectangle.
    // The wedge's outline follows the square's edges, so the corners it passes are included.
    const float startByOrigin[4] = {-90, 0, 90, 180};
    // Angles run counter-clockwise from the right, which puts the bottom at -90. The clamp keeps
    // an out-of-range origin inside the table.
    const float start = startByOrigin[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360;
    std::vector<float> angles{start};
    // Corners lie at 45 + 90k degrees; take those inside the sweep.
    for (int k = 0; k < 4; ++k) {
        const float corner = 45 + 90 * static_cast<float>(k);
        // Distance from the start to the corner in the sweep's direction, wrapped to 0..360;
        // adding 720 keeps the fmod argument positive. From -90 clockwise, the corner at 225 gives
        // -315 + 720 = 405, hence 45, so a quarter sweep of 90 includes it.
        const float along = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (along > 0 && along < sweep)
            angles.push_back(start + dir * along);
    }
    // Corners were found in fixed angle order, but the fan needs them in sweep order. The start
    // angle stays first, outside the sorted range.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });
    angles.push_back(start + dir * sweep);

    const Vec2 centre = r.Center();
    const Vec2 half{r.width / 2, r.height / 2};
    const Vec2 uvCentre = uv.Center();
    const Vec2 uvHalf{uv.width / 2, uv.height / 2};
    // One point of the square yields both position and texture coordinate, so the two always
    // match.
    auto vertex = [&](Vec2 sq) {
        return mesh.AddVertex({centre.x + sq.x * half.x, centre.y + sq.y * half.y},
                              {uvCentre.x + sq.x * uvHalf.x, uvCentre.y + sq.y * uvHalf.y}, color);
    };
    const auto c = vertex({0, 0});
    auto edgePoint = [](float deg) {
        const float rad = deg * engine::kDeg2Rad;
        const float x = std::cos(rad), y = std::sin(rad);
        // Dividing by the larger coordinate pushes the point from the circle out to the square's
        // edge: 30 degrees, about (0.87, 0.5), becomes (1, 0.58).
        const float m = std::max(std::fabs(x), std::fabs(y));
        return Vec2{x / m, y / m};
    };
    auto prev = vertex(edgePoint(angles[0]));
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const auto next = vertex(edgePoint(angles[i]));
        // Swapping the last two vertices for a counter-clockwise sweep gives the triangles the
        // same winding in both directions.
        if (fillClockwise)
            mesh.AddTriangle(c, prev, next);
        else
            mesh.AddTriangle(c, next, prev);
        prev = next;
    }
}

}  // namespace breakroom::platform::ui
