#pragma once
// GlobalVariables: the world's global variables store, name -> value. Game code and content
// read and write it by name ("CurrentLevel", "level"); writes are seen by every later read at
// once. Made on first use: GlobalVariables::Of(world). `changed` tells who keeps variables
// saved (the game keeps the level counter in the stored settings) that one was written.

#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/World.h"
#include "platform/vscript/VariableTable.h"

namespace breakroom::platform::vscript {

class GlobalVariables : public engine::WorldService, public VariableTable {
public:
    explicit GlobalVariables(engine::World& /*world*/) {}

    static GlobalVariables& Of(engine::World& world) { return world.Service<GlobalVariables>(); }

    // Writes the value, then tells `changed` the name.
    void Set(std::string_view name, Value value) {
        VariableTable::Set(name, std::move(value));
        if (!changed.Empty())
            changed.Invoke(name);
    }

    engine::Event<std::string_view> changed;
};

}  // namespace breakroom::platform::vscript
