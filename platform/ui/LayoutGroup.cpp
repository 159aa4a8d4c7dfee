/*
 * Measures a group's children and then places them, one axis at a time. The calculate step gathers
 * each child's sizes into _sizes and sums them into totals that a parent group can read; the set
 * step reads the same numbers back to position the children. The horizontal calculation must come
 * first, since it alone rebuilds the child list that the other three steps use. Entries in _sizes
 * match _children by index.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UISystem.h"

namespace breakroom::platform::ui {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

namespace {

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
// Clamp that, unlike std::clamp, is defined when lo > hi: lo wins.
float ClampLoFirst(float v, float lo, float hi) {
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

}  // namespace

void LayoutGroup::OnEnable() {
    UISystem& ui = world().Service<UISystem>();
    ui.Register(*this);
    // Registered as both element and controller, so the group can report its own needs to a parent
    // and place its children.
    ui.RegisterLayout(*this, this, this, false, nullptr);
}

void LayoutGroup::OnDisable() {
    if (auto* ui = world().FindService<UISystem>()) {
        ui->Unregister(*this);
        ui->UnregisterLayout(*this);
    }
}

void LayoutGroup::CollectChildren() {
    _children.clear();
    for (SceneObject* child : gameObject().children()) {
        RectTransform* rt = child->rectTransform();
        if (!rt || !child->activeSelf() || LayoutUtility::IgnoresLayout(*child))
            continue;
        _children.push_back(rt);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The vertical pass reuses this list, so a child added after this point is not placed until
    // the next horizontal calculation.
    CollectChildren();
    CalcAlongAxis(0);
}

void LayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1);
}

void LayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}

void LayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

float LayoutGroup::InnerPadding(int axis) const {
    return axis == 0 ? padding.horizontal() : padding.vertical();
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

void LayoutGroup::GatherChildSizes(int axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    std::vector<float>& out = _sizes[axis];
    out.clear();
    for (const RectTransform* child : _children) {
        LayoutSizes s;
        // An uncontrolled child reports its current size delta as both minimum and preferred, so
        // it does not shrink in the totals.
        if (!control) {
            s.min = Axis(child->sizeDelta(), axis);
            s.preferred = s.min;
        } else {
            s = LayoutUtility::GetSizes(*child, axis);
        }
        // Forced expansion gives even a child with no flexible size one share of the surplus.
        if (expand)
            s.flexible = std::max(s.flexible, 1.0f);
        out.insert(out.end(), {s.min, s.preferred, s.flexible});
    }
}

void LayoutGroup::ChildSizes(std::size_t index, int axis, float& min, float& preferred,
                             float& flexible) const {
    // Three floats are stored per child, so child 2 starts at element 6. The index must be one
    // already gathered for this axis.
    const float* s = &_sizes[axis][index * 3];
    min = s[0];
    preferred = s[1];
    flexible = s[2];
}

void LayoutGroup::CalcAlongAxis(int axis) {
    const float pad = InnerPadding(axis);
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    // True when the axis runs across the line: width in a vertical group, height in a horizontal
    // one.
    const bool across = _vertical ^ (axis == 1);
    GatherChildSizes(axis);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    for (std::size_t i = 0; i < _children.size(); ++i) {
        const RectTransform* child = _children[i];
        float min, preferred, flexible;
        ChildSizes(i, axis, min, preferred, flexible);
        if (useScale) {
            const float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        // Across the line the largest child decides the size; along it the sizes add up.
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after every child, so the last one is taken back. Three children of 50
    // with spacing 10 and padding 20 give 20 + 150 + 30 - 10 = 190.
    if (!across && !_children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    _totalMin[axis] = totalMin;
    // Held at or above the minimum, so the range that SetChildrenAlongAxis divides by is never
    // negative.
    _totalPreferred[axis] = std::max(totalMin, totalPreferred);
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rt = gameObject().rectTransform();
    const float available = Axis(rt->rect().Size(), axis);
    // With 200 available, padding of 10 on each side and 80 required, the surplus is 100; an
    // alignment fraction of 0.5 starts the content at 10 + 50 = 60. Content that is too large
    // makes the surplus negative and shifts the start back.
    const float surplus = available - (requiredSpaceWithoutPadding + InnerPadding(axis));
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                    float scale) {
    // Anchored to the group's top-left corner, measured right and down from it.
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    // Only the component for this axis changes; the other keeps what its own pass set.
    Vec2 sd = child.sizeDelta();
    SetAxis(sd, axis, size);
    child.SetSizeDelta(sd);
    Vec2 ap = child.anchoredPosition();
    const float pivot = Axis(child.pivot(), axis);
    // The anchored position locates the pivot, with y growing upwards, so vertical offsets are
    // negated and the pivot is measured from the top as 1 - pivot. Position 10, size 40, pivot 0.5
    // and scale 1 give x = 30 or y = -30.
    SetAxis(ap, axis, axis == 0 ? pos + size * pivot * scale : -pos - size * (1 - pivot) * scale);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* rt = gameObject().rectTransform();
    // Sizes must have been gathered for this axis from the current child list; otherwise the
    // indexes would not match and nothing is moved.
    if (!rt || _sizes[axis].size() != _children.size() * 3)
        return;
    const float size = Axis(rt->rect().Size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool across = _vertical ^ (axis == 1);
    const int n = static_cast<int>(_children.size());

    auto place = [&](RectTransform& child, float pos, float childSize, float scale) {
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            // An uncontrolled child keeps its size and is aligned within its slot: 40 in a slot of
            // 100 at fraction 0.5 moves by 30.
            const float own = Axis(child.sizeDelta(), axis);
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment, own, scale);
        }
    };

    if (across) {
        const float inner = size - InnerPadding(axis);
        for (int k = 0; k < n; ++k) {
            const auto index = static_cast<std::size_t>(reverseArrangement ? n - 1 - k : k);
            RectTransform& child = *_children[index];
            float min, preferred, flexible;
            ChildSizes(index, axis, min, preferred, flexible);
            const float scale = useScale ? Axis(Vec2(child.localScale()), axis) : 1.0f;
            // With 180 inside the padding, minimum 50 and preferred 120, a flexible child gets 180
            // and any other gets 120. A minimum above the inner size wins, so the child may
            // overflow.
            const float required = ClampLoFirst(inner, min, flexible > 0 ? size : preferred);
            place(child, StartOffset(axis, required * scale), required, scale);
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - _totalPreferred[axis];
    if (surplus > 0) {
        // With nobody to take the surplus, the whole line is shifted by the alignment. Padding is
        // subtracted because StartOffset adds it again.
        if (_totalFlexible[axis] == 0)
            pos = StartOffset(axis, _totalPreferred[axis] - InnerPadding(axis));
        else if (_totalFlexible[axis] > 0)
            flexibleMultiplier = surplus / _totalFlexible[axis];
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. With a minimum of 100, a preferred total of 200 and a
    // size of 150 the blend is 0.5, so a child between 20 and 60 gets 40.
    if (_totalMin[axis] != _totalPreferred[axis]) {
        minMaxLerp = engine::math::Clamp01((size - _totalMin[axis]) /
                                           (_totalPreferred[axis] - _totalMin[axis]));
    }
    for (int k = 0; k < n; ++k) {
        // Reversal changes only the visiting order; the index still finds the child's own sizes.
        const auto index = static_cast<std::size_t>(reverseArrangement ? n - 1 - k : k);
        RectTransform& child = *_children[index];
        float min, preferred, flexible;
        ChildSizes(index, axis, min, preferred, flexible);
        const float scale = useScale ? Axis(Vec2(child.localScale()), axis) : 1.0f;
        const float childSize =
            min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        place(child, pos, childSize, scale);
        // The next child starts after the scaled extent, since that is the space this one covers.
        pos += childSize * scale + spacing;
    }
}

}  // namespace breakroom::platform::ui
