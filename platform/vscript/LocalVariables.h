#pragma once
// LocalVariables: the variables that belong to one scene object. Local variable references
// resolve against it; writing a local variable to an object without one adds it.

#include "platform/engine/SceneObject.h"
#include "platform/vscript/VariableTable.h"

namespace breakroom::platform::vscript {

class LocalVariables : public engine::Component, public VariableTable {
public:
    // The object's local variables, added when it has none yet.
    static LocalVariables& On(engine::SceneObject& object) {
        if (auto* existing = object.GetComponent<LocalVariables>())
            return *existing;
        return object.AddComponent<LocalVariables>();
    }
};

}  // namespace breakroom::platform::vscript
