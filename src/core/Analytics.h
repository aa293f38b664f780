// Custom analytics events with a name and typed parameters.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vantor {

using AnalyticsValue = std::variant<int, float, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void CustomEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
};

// The sink the game's components use; app/ installs one. Before that, events go to the log only.
AnalyticsSink& Analytics();
void SetAnalytics(AnalyticsSink* sink);

}  // namespace vantor
