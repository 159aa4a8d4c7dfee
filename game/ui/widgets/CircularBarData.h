#pragma once
// CircularBarData: what a circular bar shows, handed to UI_BarController::SetData. Every
// callback is polled by the bar; any may be left empty (no text, always visible, no icons; a
// bar without Progress has nothing to show and ends at its first poll).

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

struct CircularBarData {
    // The fill now, 0 to 1.
    std::function<float()> Progress;
    // Seconds between polls.
    float UpdateRate = 0;
    // True: the bar counts down (starts full, finishes at 0); false: it counts up (starts empty,
    // finishes at 1).
    bool EndsOnZero = false;
    // The world object the bar follows. When it is destroyed the bar ends.
    platform::engine::Ref<platform::engine::SceneObject> TargetPosition;
    std::function<std::string()> UpdateText;
    std::function<bool()> IsVisible;
    // Icons shown around the bar, and which of them get a check mark.
    std::function<std::vector<platform::engine::Ref<platform::ui::Sprite>>()> GetSprites;
    bool showTextBubble = false;
    std::function<std::vector<bool>()> GetSpriteState;
};

}  // namespace breakroom::game
