#pragma once
// Slider: a value between minValue and maxValue shown by a fill and a handle along one
// direction. Pressing or dragging on it while interactable moves the value to the pointer.
// SetValue keeps the value in range (whole with wholeNumbers) and runs onValueChanged when it
// changes.
//
// The fill is stretched by its anchors from the start to the value (or, for a filled image,
// given the fill amount); the handle's anchors sit at the value. Both are usually children of
// a container rectangle, the track.

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Selectable.h"

namespace breakroom::platform::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    // Editor-set fields: the fill and handle objects (interface objects).
    engine::Ref<engine::SceneObject> fillRect;
    engine::Ref<engine::SceneObject> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Write through SetValue; a value written directly is brought into range when next shown.
    float value = 0;
    engine::WiredEvent<float> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue (0 when the two are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    // Puts the fill and the handle where the value says.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override { DragTo(event); }
    void OnDrag(PointerEventData& event) override { DragTo(event); }
    void OnEndDrag(PointerEventData& /*event*/) override {}

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void DragTo(const PointerEventData& event);
    int axis() const;
    bool reversed() const;
};

}  // namespace breakroom::platform::ui
