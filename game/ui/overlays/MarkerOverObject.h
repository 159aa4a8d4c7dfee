#pragma once
// MarkerOverObject: pins a marker over an object from content: Show takes the marker window's
// next marker with this component's picture (a sprite, or a picture of the interface atlas by
// name) and colour over `target` (this object when unset), pulsing unless `pulse` is false;
// Hide releases it. One marker at a time: Show while one is shown keeps it. With `showOnStart`
// the marker is shown on the component's first frame. The window is the one set, else the
// first in the loaded scenes; it is opened when a marker is asked for, as the window manager
// keeps registered windows hidden. The marker goes when this component is disabled.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

class WindowUISprites;

class MarkerOverObject : public platform::engine::Component {
public:
    platform::engine::Ref<WindowUISprites> markers;
    platform::engine::Ref<platform::engine::SceneObject> target;
    platform::engine::Ref<platform::ui::Sprite> picture;
    std::string atlasPicture;  // used when `picture` is unset
    platform::engine::Color color = platform::engine::Color::White();
    bool pulse = true;
    bool showOnStart = false;

    // True when a marker is shown (also when it already was).
    bool Show();
    void Hide();
    // The marker's object while one is shown, else nullptr.
    platform::engine::SceneObject* marker() const;

protected:
    void Start() override;
    void OnDisable() override { Hide(); }

private:
    platform::engine::SceneObject* Over() const { return target ? target.Get() : &gameObject(); }

    platform::engine::Ref<platform::engine::SceneObject> _marker;
};

}  // namespace breakroom::game
