#pragma once
// What the content components that show an overlay element (BubbleOverObject,
// MarkerOverObject) share: finding their pool window and the picture they show.

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

// The pool window in `window`, else the first of its type in the loaded scenes (kept in
// `window`), opened, as the window manager keeps registered windows hidden; nullptr, with a
// warning naming `asker` and `what`, when there is none.
template <class W>
W* OpenOverlayWindow(platform::engine::Ref<W>& window, platform::engine::Component& asker,
                     std::string_view kind, std::string_view what) {
    if (!window)
        window = platform::engine::Ref<W>(asker.world().template FindFirstObjectByType<W>(true));
    W* found = window.Get();
    if (!found) {
        asker.world().log.Warning("{} '{}': no {} window in the scene", kind,
                                  asker.gameObject().Path(), what);
        return nullptr;
    }
    if (!found->IsOpen())
        found->Open();
    return found;
}

// `picture`, else the interface atlas's picture named `atlasPicture` (nullptr when empty).
platform::ui::Sprite* PictureOrAtlas(const platform::engine::Ref<platform::ui::Sprite>& picture,
                                     const std::string& atlasPicture);

}  // namespace breakroom::game
