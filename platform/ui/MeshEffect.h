#pragma once
// MeshEffect: a component that reworks the mesh of the graphic on its object (drop shadow,
// outline). Effects run in component order when the graphic builds its mesh; a disabled effect
// is skipped.

#include "platform/engine/Component.h"
#include "platform/ui/UIMesh.h"

namespace breakroom::platform::ui {

class MeshEffect : public engine::Component {
public:
    virtual void ModifyMesh(UIMesh& mesh) const = 0;
};

}  // namespace breakroom::platform::ui
