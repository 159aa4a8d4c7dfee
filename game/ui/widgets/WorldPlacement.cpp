#include "game/ui/widgets/WorldPlacement.h"

#include "game/foundation/Extensions.h"
#include "platform/ui/Canvas.h"

namespace breakroom::game {

namespace engine = platform::engine;

engine::SceneObject* RootCanvasOf(engine::SceneObject& element) {
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* topRect = nullptr;
    for (engine::Transform* t = &element.transform(); t; t = t->parent()) {
        engine::SceneObject& o = t->gameObject();
        if (o.GetComponent<platform::ui::Canvas>())
            canvas = &o;
        if (o.rectTransform())
            topRect = &o;
    }
    return canvas ? canvas : topRect;
}

void PlaceOverWorldPoint(engine::RectTransform* rect, engine::Vec3 worldPosition,
                         const platform::camera::Camera* camera, engine::SceneObject* root) {
    if (!root)
        return;
    Extensions::SetPositionInCanvas(rect, worldPosition, camera, root->rectTransform());
}

}  // namespace breakroom::game
