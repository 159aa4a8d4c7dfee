#pragma once
// The world's stored settings and persistent-data folder: the SettingsStore as a world service. The
// application opens it on the persistent-data folder at start-up
// (EmplaceService<Settings>(folder)); a world nobody opened it for, such as a test's, keeps its
// settings in memory.

#include <filesystem>

#include "platform/engine/World.h"
#include "platform/store/SettingsStore.h"

namespace breakroom::platform::store {

class Settings final : public engine::WorldService {
public:
    explicit Settings(engine::World& world) : _store({}, world.log) {}
    Settings(engine::World& world, const std::filesystem::path& folder)
        : _store(folder, world.log), _folder(folder) {}

    SettingsStore& store() { return _store; }
    // The persistent-data folder, empty when the settings live in memory only.
    const std::filesystem::path& folder() const { return _folder; }
    // The world's settings (made in memory when nobody opened them).
    static SettingsStore& Of(engine::World& world) { return world.Service<Settings>().store(); }

private:
    SettingsStore _store;
    std::filesystem::path _folder;
};

}  // namespace breakroom::platform::store
