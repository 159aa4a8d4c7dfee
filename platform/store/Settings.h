#pragma once
// The world's stored settings: the SettingsStore as a world service. The application opens it
// on the persistent-data folder at start-up (EmplaceService<Settings>(folder)); a world nobody
// opened it for, such as a test's, keeps its settings in memory.

#include <filesystem>

#include "platform/engine/World.h"
#include "platform/store/SettingsStore.h"

namespace breakroom::platform::store {

class Settings final : public engine::WorldService {
public:
    explicit Settings(engine::World& world) : _store({}, world.log) {}
    Settings(engine::World& world, const std::filesystem::path& folder)
        : _store(folder, world.log) {}

    SettingsStore& store() { return _store; }
    // The world's settings (made in memory when nobody opened them).
    static SettingsStore& Of(engine::World& world) { return world.Service<Settings>().store(); }

private:
    SettingsStore _store;
};

}  // namespace breakroom::platform::store
