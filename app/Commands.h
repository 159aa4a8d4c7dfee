#pragma once
// The subcommands of the `breakroom` executable. Each lives in its own source file and adds
// itself to the command line here; main.cpp calls every Add... function.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace breakroom::app {

// Options shared by every command.
struct CommonOptions {
    std::string dataDir;     // --data-dir: the persistent-data folder (empty: the default rules)
    std::string contentDir;  // --content-dir: the content folder (empty: the default rules)
    std::uint64_t seed = 1;  // --seed: the world's random seed
};

// A command sets `result` to its exit code when it ran.
struct CommandResult {
    int code = 0;
};

void AddHeadlessOptions(CLI::App& app, CommonOptions& common, CommandResult& result);
void AddPlayCommand(CLI::App& app, CommonOptions& common, CommandResult& result);
void AddSaveCommand(CLI::App& app, CommonOptions& common, CommandResult& result);
void AddScreenshotCommand(CLI::App& app, CommonOptions& common, CommandResult& result);

}  // namespace breakroom::app
