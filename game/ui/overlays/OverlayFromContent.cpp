/*
 * Chooses the sprite for an overlay element: one set directly wins, and the atlas is asked only
 * when a name is given.
 */
#include "game/ui/overlays/OverlayFromContent.h"

#include "game/ui/UIAtlasController.h"

namespace breakroom::game {

platform::ui::Sprite* PictureOrAtlas(const platform::engine::Ref<platform::ui::Sprite>& picture,
                                     const std::string& atlasPicture) {
    if (picture)
        return picture.Get();
    return atlasPicture.empty() ? nullptr : UIAtlasController::SpriteFor(atlasPicture);
}

}  // namespace breakroom::game
