#pragma once
// A world with a portrait screen and one root canvas at the reference resolution, so canvas
// units are pixels and canvas point (0, 0) is the screen's centre (540, 960).

#include <string>

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui::testing {

using engine::SceneObject;
using engine::Vec2;

struct UIFixture {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    UISystem& ui = world.Service<UISystem>();
    UIInput& input = world.Service<UIInput>();
    SceneObject& canvasObject = world.CreateUIObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    // An object centred on a canvas point (anchors and pivot in the middle of its parent).
    SceneObject& Box(std::string name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateUIObject(std::move(name), parent ? parent : &canvasObject);
        o.rectTransform()->SetAnchoredPosition(centre);
        o.rectTransform()->SetSizeDelta(size);
        return o;
    }
    Image& ImageBox(std::string name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
        return Box(std::move(name), centre, size, parent).AddComponent<Image>();
    }
    // The screen point of a canvas point.
    Vec2 At(Vec2 canvasPoint) const { return canvas.CanvasToScreenPoint(canvasPoint); }
    // The name of the object whose graphic takes a hit at a canvas point, "" for none.
    std::string HitAt(Vec2 canvasPoint) {
        UIHit hit = input.HitTest(At(canvasPoint));
        return hit ? hit.graphic->gameObject().name() : "";
    }
    void Tap(Vec2 canvasPoint) { input.Click(At(canvasPoint)); }
};

}  // namespace breakroom::platform::ui::testing
