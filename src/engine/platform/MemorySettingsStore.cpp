/*
 * Reads typed values out of the in-memory map and provides the process-wide settings store and
 * analytics sink. Each of those two is a plain pointer with a built-in fallback, so callers get a
 * usable object before anything has been registered.
 */
#include "engine/platform/MemorySettingsStore.h"

#include "core/Analytics.h"
#include "core/Log.h"

namespace vantor {

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The stored type must match exactly: an int read through GetFloat gives the default, with no
    // conversion.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

namespace {
SettingsStore* g_settings = nullptr;

class LogOnlyAnalytics : public AnalyticsSink {
public:
    void CustomEvent(const std::string& name, const AnalyticsParams&) override { Log::Info("analytics: " + name); }
};
AnalyticsSink* g_analytics = nullptr;
}  // namespace

SettingsStore& Settings() {
    if (g_settings) return *g_settings;
    // Created on first need and kept; values written here aren't carried over to a store
    // registered later.
    static MemorySettingsStore fallback;
    return fallback;
}
// The pointer is borrowed, so the store must outlive its use; null brings the fallback back.
void SetSettings(SettingsStore* store) { g_settings = store; }

AnalyticsSink& Analytics() {
    if (g_analytics) return *g_analytics;
    static LogOnlyAnalytics fallback;
    return fallback;
}
void SetAnalytics(AnalyticsSink* sink) { g_analytics = sink; }

}  // namespace vantor
