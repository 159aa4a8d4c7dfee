#pragma once
// LayoutGroup: places its object's active children (their RectTransforms, in child order) in a
// line, one after another along its axis with spacing between, inside its rectangle less the
// padding. Vertical groups stack from the top, horizontal groups run from the left; children
// are aligned in the free space by childAlignment.
//
// Along the line each child gets its layout sizes (see LayoutUtility): between its minimum and
// preferred size as the space allows, plus a share of any surplus by its flexible size. Across
// the line a child fills the inner size when it is flexible, else takes its preferred size.
// With childControl off on an axis the child keeps its own size there and is only moved. The
// group reports the sizes its children need, so groups nest and a size fitter can wrap one.
// Children are anchored to the top-left corner of the group.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace breakroom::platform::ui {

class LayoutGroup : public engine::Component, public ILayoutElement, public ILayoutController {
public:
    // Editor-set fields.
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Count children's local scale into their sizes.
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    // Last child first.
    bool reverseArrangement = false;

    bool isVertical() const { return _vertical; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float LayoutMinSize(int axis) const override { return _totalMin[axis & 1]; }
    float LayoutPreferredSize(int axis) const override { return _totalPreferred[axis & 1]; }
    float LayoutFlexibleSize(int axis) const override { return _totalFlexible[axis & 1]; }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectChildren();
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(std::size_t index, int axis, float& min, float& preferred,
                    float& flexible) const;
    void GatherChildSizes(int axis);
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    float InnerPadding(int axis) const;
    static void SetChildAlongAxis(engine::RectTransform& child, int axis, float pos, float size,
                                  float scale);

    bool _vertical;
    std::vector<engine::RectTransform*> _children;
    // Each child's layout sizes per axis, gathered when the axis's input is calculated and
    // read again when the axis is set (the sizes do not change in between).
    std::vector<float> _sizes[2];  // min, preferred, flexible per child
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

}  // namespace breakroom::platform::ui
