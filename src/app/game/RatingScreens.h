// The rating prompt (rate now, later, never) and the rating card of the desktop review flow,
// with the RateApp that counts main-screen time (RatingScreens.cpp).
#pragma once

namespace vantor {

class RateApp;
class RatingCard;
struct LevelScene;

struct RatingScreens {
    RateApp* rateApp = nullptr;
    RatingCard* card = nullptr;
};

// Needs the main screen (level.mainCanvas) and the level controller: the prompt is also the
// controller's RateUsPanel, which the victory shows after the first gallery's level 4.
RatingScreens BuildRatingScreens(LevelScene& level);

}  // namespace vantor
