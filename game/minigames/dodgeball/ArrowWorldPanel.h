#pragma once
// ArrowWorldPanel: the pull arrow shown in the world while the player aims. Its direction
// object's up axis is the throw direction; the length of its rectangle shows the power.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class ArrowWorldPanel : public platform::engine::Component {
public:
    // The object whose up axis points where the ball will go.
    platform::engine::Ref<platform::engine::SceneObject> ArrowDirectionTransform;
    // The arrow's rectangle (an interface object): its height shows the power.
    platform::engine::Ref<platform::engine::SceneObject> pullArrowTransform;
    // The rectangle's height at full power.
    float maxDistance = 108.6064f;
    // The power chosen, 0..1.
    float UnitInterval = 0;

    // The world up axis of ArrowDirectionTransform, unit length; zero without one (logged).
    platform::engine::Vec3 GetForceDirection() const;
    void OverrideUnitInterval(float value) { UnitInterval = value; }
    // The rectangle's height := maxDistance × size; its width is kept.
    void ChangePullArrowRectY(float size);
    // The rectangle's height now (0 without a rectangle).
    float PullArrowHeight() const;
};

}  // namespace breakroom::game
