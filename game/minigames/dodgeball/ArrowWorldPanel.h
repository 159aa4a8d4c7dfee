#pragma once
// ArrowWorldPanel: the pull arrow shown in the world while the player aims. Its direction
// object's up axis is the throw direction; the length of its rectangle shows the power, and so
// does its aim line: a LineRenderer drawn in world space from `lineOrigin` (the ball; the
// direction object when unset) along the throw direction, `lineLength` long at full power,
// shown only while the power is above zero (aiming) and hidden at zero (released, or the aim
// dropped).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/LineRenderer.h"

namespace breakroom::game {

class ArrowWorldPanel : public platform::engine::Component {
public:
    // The object whose up axis points where the ball will go.
    platform::engine::Ref<platform::engine::SceneObject> ArrowDirectionTransform;
    // The arrow's rectangle (an interface object): its height shows the power.
    platform::engine::Ref<platform::engine::SceneObject> pullArrowTransform;
    // The rectangle's height at full power.
    float maxDistance = 108.6064f;
    // The aim line (optional), where it starts, and its length in metres at full power.
    platform::engine::Ref<platform::render::LineRenderer> directionLine;
    platform::engine::Ref<platform::engine::SceneObject> lineOrigin;
    float lineLength = 1.5f;
    // The power chosen, 0..1.
    float UnitInterval = 0;

    // The world up axis of ArrowDirectionTransform, unit length; zero without one (logged).
    platform::engine::Vec3 GetForceDirection() const;
    void OverrideUnitInterval(float value) { UnitInterval = value; }
    // The rectangle's height := maxDistance × size; its width is kept. The aim line runs
    // lineLength × size along the throw direction, enabled when size > 0, else disabled.
    void ChangePullArrowRectY(float size);
    // The rectangle's height now (0 without a rectangle).
    float PullArrowHeight() const;
};

}  // namespace breakroom::game
