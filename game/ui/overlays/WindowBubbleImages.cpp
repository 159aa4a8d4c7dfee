#include "game/ui/overlays/WindowBubbleImages.h"

#include <utility>

#include "platform/engine/World.h"

namespace breakroom::game {

void WindowBubbleImages::Initialize() {
    WindowBase::Initialize();
    PopulatePool();
}

void WindowBubbleImages::PopulatePool() {
    for (int i = 0; i < minBubbleImages; ++i) {
        if (!InstantiateNewBubbleElement())
            return;
    }
}

UI_BubbleElementController* WindowBubbleImages::InstantiateNewBubbleElement() {
    UI_BubbleElementController* element =
        _bubbleElements.Create(world(), bubble.Get(), gameObject(), "WindowBubbleImages");
    // An element always goes back to the pool it came from: its hand-back is set when it is
    // made (with the window, before play), so a bubble shown in play makes no new callback.
    if (element) {
        element->onCompleted = [window = platform::engine::Ref<WindowBubbleImages>(this),
                                self = platform::engine::Ref<UI_BubbleElementController>(element)] {
            if (window && self)
                window->_bubbleElements.Return(*self);
        };
    }
    return element;
}

UI_BubbleElementController* WindowBubbleImages::AddBubbleImageElement(BubbleImageData data) {
    UI_BubbleElementController* element = _bubbleElements.Take();
    if (!element && InstantiateNewBubbleElement())
        element = _bubbleElements.Take();
    if (!element)
        return nullptr;
    element->SetData(std::move(data));
    element->gameObject().SetActive(true);
    return element;
}

}  // namespace breakroom::game
