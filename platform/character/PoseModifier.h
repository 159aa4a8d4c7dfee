#pragma once
// A step that adjusts a character's pose after the animator has set it from its clips each
// frame (the hand-reach and head-track actions). Modifiers register with their animator while
// enabled and run in the order they registered.

namespace breakroom::platform::character {

class CharacterAnimator;

class IPoseModifier {
public:
    virtual void ModifyPose(CharacterAnimator& animator) = 0;

protected:
    ~IPoseModifier() = default;
};

}  // namespace breakroom::platform::character
