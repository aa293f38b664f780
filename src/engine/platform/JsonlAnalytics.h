// The desktop analytics sink: each custom event becomes one JSON line appended to a file in the
// data folder, and one "analytics: <name> {params}" line in the log.
#pragma once

#include <string>

#include "core/Analytics.h"

namespace vantor {

class JsonlAnalytics : public AnalyticsSink {
public:
    JsonlAnalytics();  // Paths::DataFolder() + "/analytics.jsonl"
    explicit JsonlAnalytics(std::string path);

    static std::string DefaultPath();

    void CustomEvent(const std::string& name, const AnalyticsParams& params = {}) override;

    const std::string& path() const { return path_; }

    // A JSON string literal for s, quotes included. Invalid UTF-8 bytes become U+FFFD so that
    // the line stays valid JSON.
    static std::string Quote(const std::string& s);
    // The params as one JSON object, in the given order.
    static std::string ParamsJson(const AnalyticsParams& params);

private:
    std::string path_;
    bool reportedWriteFailure_ = false;
};

}  // namespace vantor
