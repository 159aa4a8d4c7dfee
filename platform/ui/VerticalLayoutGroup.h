#pragma once
// VerticalLayoutGroup: stacks its children from the top down (see LayoutGroup).

#include "platform/ui/LayoutGroup.h"

namespace breakroom::platform::ui {

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace breakroom::platform::ui
