// vantor --print-settings: the data folder's settings store as one JSON object, key to value (a
// number for ints and floats, a string otherwise), keys in name order. The store is opened
// read-only, so a game running on the same folder is not disturbed and nothing is created.
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "app/game/Options.h"
#include "core/NumberFormat.h"
#include "engine/platform/JsonlAnalytics.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace vantor {

int PrintSettings() {
    SqliteSettingsStore store(SqliteSettingsStore::DefaultPath(), SqliteSettingsStore::Access::ReadOnly);
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : store.Values()) {
        out += first ? "" : ",";
        first = false;
        out += JsonlAnalytics::Quote(key) + ":";
        if (const int* i = std::get_if<int>(&value)) {
            out += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += std::isfinite(*f) ? NumberFormat::Float(*f) : std::string("null");
        } else {
            out += JsonlAnalytics::Quote(std::get<std::string>(value));
        }
    }
    out += "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace vantor
