#pragma once
// CanvasGroup: opacity and input rules for an object and everything below it. Nested groups
// combine: opacities multiply, and a group that is not interactable or does not block input
// makes everything below it so too, up to a group that ignores its parents' groups. A disabled
// group component takes no part.
//
// Blocking input is what hit-testing reads: graphics under a group that does not block input
// are passed over, so a point goes through to whatever lies beneath. Opacity does not stop
// input (a transparent picture is a common tap area); windows hide by also dropping
// blocksRaycasts. Interactable is what controls read: a non-interactable button still takes
// the hit, so nothing beneath it is pressed, but it does not click.

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::platform::ui {

// The combined rules at one object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    constexpr bool operator==(const GroupState&) const = default;
};

class CanvasGroup : public engine::Component {
public:
    // Editor-set fields.
    float alpha = 1;  // 0 to 1; values outside are held to that range when combined
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Folds this group into the state of the groups below it (already combined).
    void Apply(GroupState& state) const;

    // The combined rules of every enabled group on the object and above it.
    static GroupState Resolve(const engine::SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace breakroom::platform::ui
