#include "game/ui/overlays/BubbleOverObject.h"

#include "game/ui/UIAtlasController.h"
#include "game/ui/overlays/WindowBubbleImages.h"
#include "platform/engine/World.h"

namespace breakroom::game {

namespace engine = platform::engine;

bool BubbleOverObject::Show() {
    if (!bubbles)
        bubbles = engine::Ref<WindowBubbleImages>(
            world().FindFirstObjectByType<WindowBubbleImages>(true));
    WindowBubbleImages* window = bubbles.Get();
    if (!window) {
        world().log.Warning("BubbleOverObject '{}': no bubble window in the scene",
                            gameObject().Path());
        return false;
    }
    if (!window->IsOpen())
        window->Open();
    BubbleImageData data;
    data.targetImageSprite =
        picture ? picture
                : engine::Ref<platform::ui::Sprite>(
                      atlasPicture.empty() ? nullptr : UIAtlasController::SpriteFor(atlasPicture));
    data.displayCross = displayCross;
    data.lifeTime = lifeTime;
    data.v2_offset = offset;
    data.bubbleImageColor = color;
    data.TargetPosition = target ? target : engine::Ref<engine::SceneObject>(&gameObject());
    return window->AddBubbleImageElement(std::move(data)) != nullptr;
}

}  // namespace breakroom::game
