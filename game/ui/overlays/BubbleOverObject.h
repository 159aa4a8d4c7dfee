#pragma once
// BubbleOverObject: pops a speech bubble up over an object from content (a wired call to Show):
// the bubble window's next bubble with this component's picture (a sprite, or a picture of the
// interface atlas by name), cross, colour, life time and offset, over `target` (this object when
// unset). The window is the one set, else the first in the loaded scenes; it is opened when a
// bubble is asked for, as the window manager keeps registered windows hidden.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

class WindowBubbleImages;

class BubbleOverObject : public platform::engine::Component {
public:
    platform::engine::Ref<WindowBubbleImages> bubbles;
    platform::engine::Ref<platform::engine::SceneObject> target;
    platform::engine::Ref<platform::ui::Sprite> picture;
    std::string atlasPicture;  // used when `picture` is unset
    bool displayCross = false;
    float lifeTime = 1;
    platform::engine::Vec2 offset{0, 2};
    platform::engine::Color color = platform::engine::Color::White();

    // True when a bubble was shown.
    bool Show();
};

}  // namespace breakroom::game
