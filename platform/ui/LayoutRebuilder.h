#pragma once
// LayoutRebuilder: runs automatic layout on a subtree now. The UI system rebuilds every layout
// once a frame before drawing; code that needs the result at once (to read a laid-out size or
// position) rebuilds the part it changed with ForceRebuildLayoutImmediate.
//
// Order: the sizes of the elements are gathered bottom-up and the controllers set them top-down,
// first for widths and then for heights, so heights may depend on the widths just set. On each
// object the self controllers (size fitters) run before the layout groups. The walk stops below
// objects that have no layout element (for gathering) or no controller (for setting), and
// inactive objects take no part. Only components registered with the UI system count (see
// UISystem::RegisterLayout).

#include "platform/engine/Transform.h"

namespace breakroom::platform::ui {

class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    static void ForceRebuildLayoutImmediate(engine::RectTransform& root);
};

}  // namespace breakroom::platform::ui
