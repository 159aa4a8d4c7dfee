/*
 * Shows at most one pooled marker for this component and remembers its object between Show and
 * Hide. The remembered object is checked again on each use, because the pool may have lent it to
 * another user in the meantime.
 */
#include "game/ui/overlays/MarkerOverObject.h"

#include "game/ui/overlays/ImageAtWorldPosition.h"
#include "game/ui/overlays/OverlayFromContent.h"
#include "game/ui/overlays/WindowUISprites.h"
#include "platform/engine/World.h"

namespace breakroom::game {

namespace engine = platform::engine;

void MarkerOverObject::Start() {
    if (showOnStart)
        Show();
}

engine::SceneObject* MarkerOverObject::marker() const {
    engine::SceneObject* shown = _marker.Get();
    if (!shown || !shown->activeSelf())
        return nullptr;
    // A marker released otherwise (its target gone) is back in the pool and may since show
    // over something else.
    const auto* pinned = shown->GetComponent<ImageAtWorldPosition>();
    return pinned && pinned->target() == Over() ? shown : nullptr;
}

bool MarkerOverObject::Show() {
    if (marker())
        return true;
    // Whatever is remembered here is gone, inactive or pinned elsewhere, so it is forgotten
    // without being switched off.
    _marker.Reset();
    WindowUISprites* window = OpenOverlayWindow(markers, *this, "MarkerOverObject", "marker");
    if (!window)
        return false;
    _marker = engine::Ref<engine::SceneObject>(window->AddImageAtWorldPosition(
        PictureOrAtlas(picture, atlasPicture), color, Over(), pulse));
    return _marker.Get() != nullptr;
}

void MarkerOverObject::Hide() {
    // Asking marker() first leaves alone a marker that now belongs to another target.
    if (engine::SceneObject* shown = marker())
        shown->SetActive(false);
    _marker.Reset();
}

}  // namespace breakroom::game
