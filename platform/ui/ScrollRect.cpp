/*
 * Moves the content by drag, glide, spring or a set normalised position, working on bounds
 * measured in the viewport's space. A drag records where pointer and content started, and later
 * moves place the content from those two points. LateUpdate measures the speed during a drag and,
 * once it ends, uses that speed to glide or spring back. CalculateOffset supplies the correction
 * that brings the content back to the viewport's edges. LateUpdate finally compares the frame with
 * the stored previous state to decide whether to raise onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/RectUtility.h"

namespace breakroom::platform::ui {

using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A spring that pulls less the further it is stretched, for elastic drags past an edge.
float RubberDelta(float overStretching, float viewSize) {
    // Without a size there is nothing to scale by, and the division below would fail.
    if (viewSize <= 0)
        return overStretching;
    // In a view of 400, a stretch of 100 gives k of about 0.12 and a result of about 48. The
    // result approaches viewSize but does not reach it, however long the drag.
    const float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of current to target over about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for a long frame, so the step does not blow
    // up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target; it then lands exactly there with no speed
    // left, so the spring does not swing.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::contentRect() const {
    engine::SceneObject* c = content.Get();
    return c ? c->rectTransform() : nullptr;
}

RectTransform* ScrollRect::viewRect() const {
    engine::SceneObject* v = viewport.Get();
    // Falls back to this object's own rectangle when the viewport is unset or has no
    // RectTransform.
    return v && v->rectTransform() ? v->rectTransform() : gameObject().rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = viewRect();
    if (!view)
        return {};
    const engine::Rect r = view->rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = viewRect();
    const RectTransform* c = contentRect();
    if (!view || !c)
        return {};
    const engine::Mat4 toView = view->worldToLocalMatrix();
    // Inverted extremes, so the first corner replaces both.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& corner : RectUtility::GetWorldCorners(*c)) {
        const Vec3 p = toView.MultiplyPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Bounds viewBounds = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(viewBounds.size(), axis) - (At(hi, axis) - At(lo, axis));
        // A content 100 tall in a view of 400 has an excess of 300; with pivot 1 all of it goes
        // below, so the content counts as resting against the top edge.
        if (excess > 0) {
            const float pivot = At(c->pivot(), axis);
            At(lo, axis) -= excess * pivot;
            At(hi, axis) += excess * (1 - pivot);
        }
    }
    return {lo, hi};
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds cont = ContentBounds();
    const float hidden = At(cont.size(), axis) - At(view.size(), axis);
    // Nothing is hidden, so there is no range to divide by.
    if (hidden <= 0)
        return At(view.min, axis) > At(cont.min, axis) ? 1.0f : 0.0f;
    // With content 1000 and view 400, 600 is hidden; a content bottom 150 below the view's bottom
    // reads 0.25.
    return (At(view.min, axis) - At(cont.min, axis)) / hidden;
}

void ScrollRect::EnsurePrevious() {
    RectTransform* c = contentRect();
    if (_hasPrev || !c)
        return;
    _prevView = ViewBounds();
    _prevContent = ContentBounds();
    _prevPosition = c->anchoredPosition();
    _hasPrev = true;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = contentRect();
    if (!c)
        return;
    // Taken before the move, so that LateUpdate sees the change and raises the event even if this
    // is the first call after enabling.
    EnsurePrevious();
    const Bounds view = ViewBounds();
    const Bounds cont = ContentBounds();
    const float hidden = At(cont.size(), axis) - At(view.size(), axis);
    // The inverse of NormalizedPosition: with 600 hidden, value 1 puts the content's minimum 600
    // below the view's, which brings the two top edges together.
    const float wantedMin = At(view.min, axis) - value * hidden;
    Vec2 ap = c->anchoredPosition();
    const float target = At(ap, axis) + wantedMin - At(cont.min, axis);
    if (std::fabs(At(ap, axis) - target) > 0.01f) {
        At(ap, axis) = target;
        c->SetAnchoredPosition(ap);
        At(_velocity, axis) = 0;
    }
}

// Returns the further move needed once the content has moved by delta; zero means the view is
// still covered. With the view at 0 to 400 and content at 0 to 1000, a delta.x of 50 opens a gap
// on the left and gives -50. The 0.001 margins keep rounding from counting as a gap.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted)
        return offset;
    const Bounds view = ViewBounds();
    Bounds cont = ContentBounds();
    if (horizontal) {
        cont.min.x += delta.x;
        cont.max.x += delta.x;
        const float maxOffset = view.max.x - cont.max.x;
        const float minOffset = view.min.x - cont.min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        cont.min.y += delta.y;
        cont.max.y += delta.y;
        const float maxOffset = view.max.y - cont.max.y;
        const float minOffset = view.min.y - cont.min.y;
        // The top edge first: a short list hangs from the top.
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = contentRect();
    if (!c)
        return;
    const Vec2 now = c->anchoredPosition();
    // A locked axis keeps its present value, whatever the drag or glide asked for.
    if (!horizontal)
        position.x = now.x;
    if (!vertical)
        position.y = now.y;
    if (position != now)
        c->SetAnchoredPosition(position);
}

// The point need not lie inside the view, so a drag continues past its edges; false means no view
// or a plane seen edge-on.
bool ScrollRect::CursorInView(const PointerEventData& event, Vec2& local) const {
    const RectTransform* view = viewRect();
    return view && RectUtility::ScreenPointToLocalPointInRectangle(*view, event.position, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*event*/) {
    // A press halts the glide, but content beyond an elastic edge still springs back, because the
    // offset alone drives that in LateUpdate.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (!isActiveAndEnabled() || !contentRect())
        return;
    // From where the press began, so the content stays under the finger over the threshold.
    PointerEventData start = event;
    start.position = event.pressPosition;
    if (!CursorInView(start, _pointerStart))
        return;
    EnsurePrevious();
    _contentStart = contentRect()->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    RectTransform* c = contentRect();
    if (!_dragging || !isActiveAndEnabled() || !c)
        return;
    Vec2 local;
    if (!CursorInView(event, local))
        return;
    // Measured from the start of the drag rather than summed from deltas, so the rubber effect
    // applies to the full stretch and does not build up between events.
    Vec2 position = _contentStart + (local - _pointerStart);
    // CalculateOffset works from the content's present bounds, so it needs the difference from the
    // present position.
    const Vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    // The offset has just pulled the content back to the edge; subtracting the damped part, which
    // has the same sign, lets it out again by a smaller amount.
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = ViewBounds().size();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*event*/) {
    // The velocity stays, and LateUpdate carries the glide on from it.
    _dragging = false;
}

void ScrollRect::OnEnable() {
    // Drops the old baseline, so changes made while disabled are not reported as scrolling.
    _hasPrev = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = contentRect();
    if (!c)
        return;
    EnsurePrevious();
    // Unscaled time keeps the view moving while the game's time scale is 0.
    const float dt = world().time.unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vec2{} || _velocity != Vec2{}) && dt > 0) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(_velocity, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                const float now = At(position, axis);
                // The spring takes over the glide's own velocity, so content that runs past an
                // edge slows and returns without a jerk.
                At(position, axis) = SmoothDamp(now, now + At(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1)
                    v = 0;
            } else if (inertia) {
                // Raising to the power dt makes the slowing independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second, however many frames that took.
                v *= std::pow(decelerationRate, dt);
                // Exponential decay would not reach zero by itself; below 1 unit a second the
                // glide ends.
                if (std::fabs(v) < 1)
                    v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // Corrects the step before it is written, so a clamped view does not show a frame past its
        // edge.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0) {
        const Vec2 moved = (c->anchoredPosition() - _prevPosition) / dt;
        // Blends in the measured speed, about a sixth per frame at 60 frames a second and fully
        // from 0.1 seconds up. Holding still before release therefore lets the speed die away.
        // This must run before _prevPosition is updated below.
        const float t = std::min(1.0f, dt * 10);
        _velocity = _velocity + (moved - _velocity) * t;
    }
    const Bounds view = ViewBounds(), cont = ContentBounds();
    const Vec2 position = c->anchoredPosition();
    // Bounds are compared as well as position, so a resized view or content also raises the event.
    if (view != _prevView || cont != _prevContent || position != _prevPosition) {
        // Stored before the event, so a handler that moves the content is noticed on the next
        // frame.
        _prevView = view;
        _prevContent = cont;
        _prevPosition = position;
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace breakroom::platform::ui
