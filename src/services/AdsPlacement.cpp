/*
 * Reads the two advertising game ids from the settings store on each call, falling back to
 * built-in defaults when unset.
 */
#include "services/AdsPlacement.h"

#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"

namespace vantor {

std::string VideoGameId() {
    return Settings().GetString(std::string(keys::prefAdsGameId), std::string(keys::kDefaultAdsGameId));
}

std::string ManagerGameId() {
    return Settings().GetString(std::string(keys::prefAdsGameIdAndroid), std::string(keys::kDefaultAdsGameIdAndroid));
}

}  // namespace vantor
