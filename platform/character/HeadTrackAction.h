#pragma once
// HeadTrackAction: turns a character's head towards a target object every frame, up to
// `maxAngle` degrees from where the animation points it, while the animator's smart head
// tracking is on. `weight` (0..1) says how much of the turn applies.

#include "platform/character/PoseModifier.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::character {

class CharacterAnimator;

class HeadTrackAction : public engine::Component, public IPoseModifier {
public:
    engine::Ref<CharacterAnimator> animator;
    engine::Ref<engine::SceneObject> target;
    float weight = 1;
    float maxAngle = 80;

    void SetTarget(engine::SceneObject* object) { target = object; }

    void ModifyPose(CharacterAnimator& animator) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<CharacterAnimator> _registeredWith;
};

}  // namespace breakroom::platform::character
