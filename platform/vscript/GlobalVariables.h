#pragma once
// GlobalVariables: the world's global variables store, name -> value. Game code and content
// read and write it by name ("CurrentLevel", "level"); writes are seen by every later read at
// once. Made on first use: GlobalVariables::Of(world).

#include "platform/engine/World.h"
#include "platform/vscript/VariableTable.h"

namespace breakroom::platform::vscript {

class GlobalVariables : public engine::WorldService, public VariableTable {
public:
    explicit GlobalVariables(engine::World& /*world*/) {}

    static GlobalVariables& Of(engine::World& world) { return world.Service<GlobalVariables>(); }
};

}  // namespace breakroom::platform::vscript
