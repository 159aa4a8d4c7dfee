#pragma once
// UIAtlasController: the interface's sprite atlas, from which popups, buttons and shop rows
// take their pictures by name.

#include <string_view>

#include "game/foundation/LazySingleton.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"

namespace breakroom::game {

class UIAtlasController : public LazySingleton<UIAtlasController> {
public:
    // Editor-set: the atlas (the "UIAtlas" folder of content/sprites).
    platform::engine::Ref<platform::ui::SpriteAtlas> uiAtlas;

    // The atlas picture of that name, or nullptr (no atlas, or no such picture).
    platform::ui::Sprite* GetSprite(std::string_view spriteName) const {
        platform::ui::SpriteAtlas* atlas = uiAtlas.Get();
        return atlas ? atlas->GetSprite(spriteName) : nullptr;
    }
    // The scene's controller's answer, or nullptr without a controller or an empty name.
    static platform::ui::Sprite* SpriteFor(std::string_view spriteName) {
        if (spriteName.empty())
            return nullptr;
        UIAtlasController* c = Instance();
        return c ? c->GetSprite(spriteName) : nullptr;
    }
};

}  // namespace breakroom::game
