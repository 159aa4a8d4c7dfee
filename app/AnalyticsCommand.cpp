// `breakroom analytics summary`: how often each analytics event was raised, read from the
// events file in the persistent-data folder, for balancing the game.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "platform/analytics/Analytics.h"
#include "platform/store/DataDirectory.h"

namespace breakroom::app {

namespace {

// The table goes to standard output and the complaints about skipped lines to standard error, so a
// redirected summary stays free of them. Only a data folder that cannot be resolved gives exit
// code 1; bad lines in the file still end with 0.
int Summary(const CommonOptions& common) {
    auto dir = platform::store::DataDirectory::Resolve(common.dataDir);
    if (!dir) {
        std::fprintf(stderr, "breakroom analytics summary: %s\n", dir.ErrorMessage().c_str());
        return 1;
    }
    const auto path = dir->Path() / platform::analytics::kAnalyticsFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::printf("analytics summary: no events recorded yet (%s does not exist)\n",
                    path.c_str());
        return 0;
    }
    std::map<std::string, std::size_t> counts;
    std::size_t events = 0, lineNumber = 0, skipped = 0;
    // Blank lines are passed over but still numbered, so the number in a message matches the line
    // in an editor.
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty())
            continue;
        // A line cut short (the game stopped in the middle of a write) or written by something
        // else is reported and skipped; the rest still counts.
        auto json = nlohmann::json::parse(line, nullptr, false);
        // With exceptions turned off, a failed parse comes back as a discarded value. The order of
        // the tests matters: "name" is looked up only in an object that has it. {"name":5} parses
        // but is skipped too.
        if (json.is_discarded() || !json.is_object() || !json.contains("name") ||
            !json["name"].is_string()) {
            // The first five bad lines are reported one by one; from the sixth on they only add to
            // the closing total.
            if (skipped++ < 5)
                std::fprintf(stderr, "%s:%zu: not an analytics event, skipped\n", path.c_str(),
                             lineNumber);
            continue;
        }
        ++counts[json["name"].get<std::string>()];
        ++events;
    }
    std::vector<std::pair<std::string, std::size_t>> rows(counts.begin(), counts.end());
    // The map yields its rows in name order, and the stable sort keeps that order among equal
    // counts: b=3, a=3, c=7 prints as c, a, b.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::size_t width = 5;
    for (const auto& [name, count] : rows)
        width = std::max(width, name.size());
    std::printf("analytics summary: %zu events of %zu kinds in %s\n", events, rows.size(),
                path.c_str());
    for (const auto& [name, count] : rows)
        std::printf("  %-*s %8zu\n", static_cast<int>(width), name.c_str(), count);
    if (skipped > 0)
        std::fprintf(stderr, "%zu lines skipped\n", skipped);
    return 0;
}

}  // namespace

// The callback runs during parsing, after this function has returned, and reads common only then;
// common and result therefore have to outlive the parse.
void AddAnalyticsCommand(CLI::App& app, CommonOptions& common, CommandResult& result) {
    auto* analytics =
        app.add_subcommand("analytics", "Read the analytics events the game recorded");
    analytics->require_subcommand(1);
    analytics
        ->add_subcommand("summary",
                         "Print how many times each event was raised (from analytics.ndjson in "
                         "the data folder)")
        ->callback([&] { result.code = Summary(common); });
}

}  // namespace breakroom::app
