#pragma once
// What automatic layout asks of components. A layout element reports the sizes it wants along
// an axis (0 = horizontal, 1 = vertical; a negative size means "no opinion"); a layout
// controller sets sizes and positions; a self controller (a size fitter) sizes its own object
// and runs before the groups on the same object. See LayoutRebuilder for the order.

namespace breakroom::platform::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before sizes are read: horizontal first, vertical after the widths
    // have been set (a wrapped text's height depends on its width).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float LayoutMinSize(int axis) const = 0;
    virtual float LayoutPreferredSize(int axis) const = 0;
    virtual float LayoutFlexibleSize(int axis) const = 0;
    // Among the elements of one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutSelfController : public ILayoutController {};

// An object whose element says so is left out of its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoresLayout() const = 0;
};

}  // namespace breakroom::platform::ui
