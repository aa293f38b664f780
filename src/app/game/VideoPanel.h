// The rewarded-video pieces of the game's scene: the desktop advertising service (with --video
// forcing its result), the full-screen panel its sponsored clip plays on, and the run's
// AdsManager (VideoPanel.cpp); the video buttons of the screens (VideoRewards.cpp).
#pragma once

#include <functional>
#include <string>

#include "app/game/Options.h"
#include "core/Color.h"
#include "core/Math.h"
#include "localisation/TextIds.h"

namespace vantor {

class Engine;
class RewardedAdsButton;
class SceneObject;
class SponsoredClip;
class TestModeAds;
struct LevelScene;

struct VideoServices {
    TestModeAds* ads = nullptr;
    SponsoredClip* clip = nullptr;
};

VideoServices BuildVideoServices(Engine& engine, const Options& options);

// A video button under `parent` with its caption in the player's language (`english` when
// that is the language): greyed until the
// video is ready; a video watched to its end calls `reward`, a skipped or failed one gives
// nothing and leaves the button for another try. Each result is logged with `name`
// (VideoRewards.cpp).
RewardedAdsButton* AddRewardedVideoButton(SceneObject* parent, const std::string& name, txtMain caption,
                                          const std::string& english, const Vec2& size, const Color& color,
                                          std::function<void()> reward);
// The video rewards of the level's screens: the defeat panel's retry with ten more seconds.
void BuildVideoRewards(LevelScene& level);

}  // namespace vantor
