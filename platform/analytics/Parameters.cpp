#include "platform/analytics/Parameters.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace breakroom::platform::analytics {

namespace {

nlohmann::json ToJson(const ParameterValue& value) {
    struct Visitor {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(std::int64_t i) const { return i; }
        nlohmann::json operator()(double d) const {
            return std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(nullptr);
        }
        nlohmann::json operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

std::string EventToJsonLine(std::string_view name, const Parameters& parameters) {
    // An ordered object keeps the members in the order written: name, time, parameters.
    nlohmann::ordered_json line;
    line["name"] = std::string(name);
    auto timestamp = parameters.find(kTimestampParameter);
    if (timestamp != parameters.end())
        line[std::string(kTimestampParameter)] = ToJson(timestamp->second);
    auto& rest = line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        if (key != kTimestampParameter)
            rest[key] = ToJson(value);
    }
    // Invalid UTF-8 in a text is replaced rather than refused: an event is never lost to it.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace breakroom::platform::analytics
