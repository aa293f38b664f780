// The one placement every rewarded-video component asks for, and the advertising game
// identifiers, which are settings with these defaults.
#pragma once

#include <string>

namespace vantor {

inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo";

// The identifier the video buttons initialise the service with ("AdsGameId").
std::string VideoGameId();
// The identifier the run's AdsManager initialises the service with ("AdsGameIdAndroid").
std::string ManagerGameId();

}  // namespace vantor
