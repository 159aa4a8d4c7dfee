#pragma once
// ScrollRect: a scroll view. Its content rectangle moves inside the viewport (its own
// rectangle unless one is set) when the pointer drags it, and glides on after a release
// (inertia). Normalised positions run from 0 to 1 on each axis: vertically 1 shows the top of
// the content and 0 its bottom; horizontally 0 the left and 1 the right. A content no larger
// than the viewport reads 1 (or 0) as it sits. onValueChanged runs with the normalised position
// once a frame while the content moves.
//
// Movement: Clamped keeps the content within the viewport's edges, Elastic lets a drag pull it
// past them and springs it back over `elasticity` seconds, Unrestricted leaves it free. The
// content is expected to be a direct child of the viewport (positions convert one to one).

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/PointerEvents.h"

namespace breakroom::platform::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public engine::Component, public IDragHandler {
public:
    // Editor-set fields: the content and viewport objects (interface objects; transforms are
    // not engine objects, so fields refer to their owners).
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::SceneObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    engine::WiredEvent<engine::Vec2> onValueChanged;

    engine::Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(engine::Vec2 p) {
        SetHorizontalNormalizedPosition(p.x);
        SetVerticalNormalizedPosition(p.y);
    }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    // Moves the content at once and stops its glide on that axis. Values outside 0 to 1
    // scroll past the ends (Clamped and Elastic views come back on the next frames).
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Canvas units per second.
    engine::Vec2 velocity() const { return _velocity; }
    void SetVelocity(engine::Vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    engine::RectTransform* contentRect() const;
    engine::RectTransform* viewRect() const;

private:
    struct Bounds {
        engine::Vec2 min, max;
        engine::Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    Bounds ViewBounds() const;
    // The content's bounds in the viewport's space, grown to at least the viewport's size
    // about the content's pivot, so a short content sits where its pivot puts it.
    Bounds ContentBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    engine::Vec2 CalculateOffset(engine::Vec2 delta) const;
    void SetContentAnchoredPosition(engine::Vec2 position);
    bool CursorInView(const PointerEventData& event, engine::Vec2& local) const;
    // Takes the first "previous" state to compare against, before the content first moves.
    void EnsurePrevious();

    engine::Vec2 _velocity{};
    bool _dragging = false;
    engine::Vec2 _pointerStart{};
    engine::Vec2 _contentStart{};
    engine::Vec2 _prevPosition{};
    Bounds _prevView{}, _prevContent{};
    bool _hasPrev = false;
};

}  // namespace breakroom::platform::ui
