// Every key of the settings store, defined once. Each value has one owning class, named beside
// its group: only the owner writes it; others read through the owner.
#pragma once

#include <string>
#include <string_view>

namespace vantor::keys {

// Progression (LevelCS): the furthest level reached, "world,level"; a special design's level.
inline constexpr std::string_view prefNivelActual = "NivelActual";
inline constexpr std::string_view prefProjectLevel = "ProjectLevel_";  // + design name
inline std::string ProjectLevelKey(std::string_view design) { return std::string(prefProjectLevel) + std::string(design); }

// Level tuning (SceneController: revival; InfeccionCS: infection).
inline constexpr std::string_view prefRespwandCubes = "RespwandCubes";
inline constexpr std::string_view prefRespwandTimer = "RespwandTimer";
inline constexpr std::string_view prefInfectionCubes = "InfectionCubes";
inline constexpr std::string_view prefInfectionTimer = "InfectionTimer";

// Cannon charge tuning (CanonController).
inline constexpr std::string_view prefFireForCycle = "FireForCycle";
inline constexpr std::string_view prefTimeForCycle = "TimeForCycle";
inline constexpr std::string_view prefPunishSecond = "PunishSecond";
inline constexpr std::string_view prefPunishReduce = "PunishReduce";
inline constexpr std::string_view prefPunishMinimo = "PunishMinimo";

// Tutorial (TutorialManager).
inline constexpr std::string_view prefTutorialComplete = "tutorialComplete";

// Wallet (CurrencyManager).
inline constexpr std::string_view prefUserCoins = "userCoins";

// Skins (SkinManager): the equipped skin of each family, and owned skins (+ name, 1 = owned).
inline constexpr std::string_view prefActualSkin = "actualSkin";
inline constexpr std::string_view prefActualCanonSkin = "actualCanonSkin";
inline constexpr std::string_view prefActualBgSkin = "actualBgSkin";
inline constexpr std::string_view prefSkin = "skin_";
inline constexpr std::string_view prefCanonSkin = "canonskin_";
inline constexpr std::string_view prefBgSkin = "bgskin_";
inline constexpr std::string_view prefCanonSkinReached = "canonSkinReached";

// Level gift.
inline constexpr std::string_view prefGiftStatus = "prefGiftStatus";

// Daily reward: "cycles-day" claimed, and the local date-time of the last claim.
inline constexpr std::string_view prefPremiosReclamados = "PremiosReclamados";
inline constexpr std::string_view prefLogedToday = "LogedToday";

// Localisation (ControladorIdioma).
inline constexpr std::string_view prefLanguage = "Language";

// Sound (SoundCS): mixer outputs in dB, and "Mute" + output name.
inline constexpr std::string_view prefOutSound = "OutSound";
inline constexpr std::string_view prefOutMusic = "OutMusic";
inline constexpr std::string_view prefOutMaster = "OutMaster";
inline constexpr std::string_view prefMute = "Mute";  // + output name
inline std::string MuteKey(std::string_view output) { return std::string(prefMute) + std::string(output); }

// Rating prompt (RateApp).
inline constexpr std::string_view prefRateDone = "RateDone";
inline constexpr std::string_view prefRateNever = "RateNever";
inline constexpr std::string_view prefRateLater = "RateLater";

// Rewarded video (RewardedAdsButton and VideoAd; AdsManager): the advertising service's game
// identifiers, configurable, with these defaults.
inline constexpr std::string_view prefAdsGameId = "AdsGameId";
inline constexpr std::string_view kDefaultAdsGameId = "vantor3d-video";
inline constexpr std::string_view prefAdsGameIdAndroid = "AdsGameIdAndroid";
inline constexpr std::string_view kDefaultAdsGameIdAndroid = "vantor3d-android";

// Design files (DesignFile): the passphrase of the design-file cipher, configurable.
inline constexpr std::string_view prefDesignFilePassphrase = "DesignFilePassphrase";

}  // namespace vantor::keys
