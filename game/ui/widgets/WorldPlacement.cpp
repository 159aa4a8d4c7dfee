/*
 * Finds the object that interface elements are placed on, and positions an element on it over a
 * point of the world. The object RootCanvasOf returns is meant to be passed on as the root of
 * PlaceOverWorldPoint.
 */
#include "game/ui/widgets/WorldPlacement.h"

#include "game/foundation/Extensions.h"
#include "platform/ui/Canvas.h"

namespace breakroom::game {

namespace engine = platform::engine;

engine::SceneObject* RootCanvasOf(engine::SceneObject& element) {
    if (platform::ui::Canvas* canvas = platform::ui::Canvas::RootCanvasOf(element))
        return &canvas->gameObject();
    engine::SceneObject* topRect = nullptr;
    // Starts at the element itself, and each later match overwrites the earlier one. For level (no
    // rect) > panel > icon, the result is the panel.
    for (engine::Transform* t = &element.transform(); t; t = t->parent()) {
        if (t->gameObject().rectTransform())
            topRect = &t->gameObject();
    }
    return topRect;
}

void PlaceOverWorldPoint(engine::RectTransform* rect, engine::Vec3 worldPosition,
                         const platform::camera::Camera* camera, engine::SceneObject* root) {
    if (!root)
        return;
    // Only a root canvas is measured by its own size; other roots go by their rect.
    if (auto* canvas = root->GetComponent<platform::ui::Canvas>();
        canvas && canvas->isRootCanvas()) {
        Extensions::SetPositionInCanvas(rect, worldPosition, camera, canvas->size());
        return;
    }
    Extensions::SetPositionInCanvas(rect, worldPosition, camera, root->rectTransform());
}

}  // namespace breakroom::game
