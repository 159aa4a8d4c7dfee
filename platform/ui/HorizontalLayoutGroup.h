#pragma once
// HorizontalLayoutGroup: lines its children up from the left (see LayoutGroup).

#include "platform/ui/LayoutGroup.h"

namespace breakroom::platform::ui {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace breakroom::platform::ui
