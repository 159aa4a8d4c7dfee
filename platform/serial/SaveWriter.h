#pragma once
// The world's background file writer, for saves: world.Service<SaveWriter>(). Each frame (at the
// input phase) it logs, on the main thread, the writes that failed since the last frame, naming
// the file and why; Flush waits for every write handed over. The world's end finishes them.

#include <filesystem>
#include <vector>

#include "platform/engine/World.h"
#include "platform/serial/BackgroundFileWriter.h"

namespace breakroom::platform::serial {

class SaveWriter final : public engine::WorldService {
public:
    explicit SaveWriter(engine::World& world) : _world(world) {}
    ~SaveWriter() override { Report(_writer.Flush()); }

    void Write(std::filesystem::path path, std::vector<std::uint8_t> bytes) {
        _writer.Write(std::move(path), std::move(bytes));
    }
    // Waits for every write handed over; false when some failed (each failure is logged).
    bool Flush() {
        auto errors = _writer.Flush();
        Report(errors);
        return errors.empty();
    }
    std::size_t Pending() const { return _writer.Pending(); }

    void OnInput() override { Report(_writer.TakeErrors()); }

private:
    void Report(const std::vector<Error>& errors) {
        for (const Error& e : errors)
            _world.log.Error("save failed: {}", e.message);
    }

    engine::World& _world;
    BackgroundFileWriter _writer;
};

}  // namespace breakroom::platform::serial
