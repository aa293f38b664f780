// The rewarded-video pieces of the game's scene: the desktop advertising service (with --video
// forcing its result), the full-screen panel its sponsored clip plays on, and the run's
// AdsManager (VideoPanel.cpp).
#pragma once

#include "app/game/Options.h"

namespace vantor {

class Engine;
class SponsoredClip;
class TestModeAds;

struct VideoServices {
    TestModeAds* ads = nullptr;
    SponsoredClip* clip = nullptr;
};

VideoServices BuildVideoServices(Engine& engine, const Options& options);

}  // namespace vantor
