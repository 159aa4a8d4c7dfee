#pragma once
// WindowBubbleImages: the window that keeps a pool of speech bubbles (copies of `bubble` under
// the window). AddBubbleImageElement pops the front idle bubble up with its data; when it
// completes it waits at the back of the queue again, once. With no idle bubble a new one is
// made: the pool grows as far as it is asked to.

#include <cstddef>

#include "game/ui/overlays/UI_BubbleElementController.h"
#include "game/ui/widgets/ElementQueue.h"
#include "game/ui/windows/WindowBase.h"
#include "platform/engine/Resources.h"

namespace breakroom::game {

class WindowBubbleImages : public WindowBase {
public:
    int minBubbleImages = 1;
    platform::engine::Ref<platform::engine::ObjectTemplate> bubble;

    void Initialize() override;
    void PopulatePool();
    UI_BubbleElementController* InstantiateNewBubbleElement();
    // The bubble now showing `data`; nullptr (logged) when none can be made.
    UI_BubbleElementController* AddBubbleImageElement(BubbleImageData data);

    std::size_t IdleBubbles() const { return _bubbleElements.size(); }
    bool IsIdle(const UI_BubbleElementController& b) const { return _bubbleElements.Contains(b); }

private:
    ElementQueue<UI_BubbleElementController> _bubbleElements;
};

}  // namespace breakroom::game
