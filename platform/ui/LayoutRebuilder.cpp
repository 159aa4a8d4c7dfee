#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutInterfaces.h"

namespace breakroom::platform::ui {

using engine::Component;
using engine::RectTransform;
using engine::SceneObject;

namespace {

// One walk's components, gathered level by level on a single stack so a rebuild allocates
// only while the stack grows to its largest depth.
class Walk {
public:
    explicit Walk(std::vector<Component*>& stack) : _stack(stack) {}

    void Calculate(SceneObject& node, int axis) {
        const std::size_t begin = _stack.size();
        for (const auto& c : node.components()) {
            if (dynamic_cast<ILayoutElement*>(c.get()) && c->isActiveAndEnabled())
                _stack.push_back(c.get());
        }
        const std::size_t end = _stack.size();
        if (end > begin) {
            for (SceneObject* child : node.children()) {
                if (child->rectTransform())
                    Calculate(*child, axis);
            }
            for (std::size_t i = begin; i < end; ++i) {
                auto* e = dynamic_cast<ILayoutElement*>(_stack[i]);
                if (axis == 0)
                    e->CalculateLayoutInputHorizontal();
                else
                    e->CalculateLayoutInputVertical();
            }
        }
        _stack.resize(begin);
    }

    void Control(SceneObject& node, int axis) {
        const std::size_t begin = _stack.size();
        for (const auto& c : node.components()) {
            if (dynamic_cast<ILayoutController*>(c.get()) && c->isActiveAndEnabled())
                _stack.push_back(c.get());
        }
        const std::size_t end = _stack.size();
        if (end > begin) {
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t i = begin; i < end; ++i) {
                    auto* c = dynamic_cast<ILayoutController*>(_stack[i]);
                    const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
                    if (self != (pass == 0))
                        continue;
                    if (axis == 0)
                        c->SetLayoutHorizontal();
                    else
                        c->SetLayoutVertical();
                }
            }
            for (SceneObject* child : node.children()) {
                if (child->rectTransform())
                    Control(*child, axis);
            }
        }
        _stack.resize(begin);
    }

private:
    std::vector<Component*>& _stack;
};

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Kept between rebuilds: the largest depth's worth of pointers, nothing per frame.
    static thread_local std::vector<Component*> stack;
    Walk walk(stack);
    SceneObject& node = root.gameObject();
    for (int axis = 0; axis < 2; ++axis) {
        walk.Calculate(node, axis);
        walk.Control(node, axis);
    }
}

}  // namespace breakroom::platform::ui
