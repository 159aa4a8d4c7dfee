#pragma once
// The data folder of a headless run: the one the command line names (`--data-dir`, else
// $BREAKROOM_DATA_DIR), else a fresh temporary folder that is removed when the run ends, so a
// run without a window never writes into the data of whoever plays on this machine.

#include <filesystem>
#include <string>
#include <string_view>

#include "app/Commands.h"

namespace breakroom::app {

class RunDataFolder {
public:
    // `label` names the run in the temporary folder's name.
    RunDataFolder(const CommonOptions& common, std::string_view label);
    ~RunDataFolder();
    RunDataFolder(const RunDataFolder&) = delete;
    RunDataFolder& operator=(const RunDataFolder&) = delete;

    // The options with the data folder to use.
    const CommonOptions& options() const { return _options; }
    bool temporary() const { return !_temporary.empty(); }
    // The line that says where the run keeps its data (the same for every temporary folder,
    // so that one seed prints the same).
    std::string Notice() const;

private:
    CommonOptions _options;
    std::filesystem::path _temporary;  // ours to remove, when we made one
};

}  // namespace breakroom::app
