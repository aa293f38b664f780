// The desktop's in-app review flow: a card inside the game on which the player gives one to five
// stars and is thanked. The rating is kept in the data folder ("rating.txt", written whole). A
// request completes on the next frame, with an error when the card cannot be shown.
#pragma once

#include <string>
#include <vector>

#include "core/Color.h"
#include "core/ReviewService.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class Button;
class Graphic;
class Text;

class RatingCard : public Component, public ReviewService {
    VANTOR_COMPONENT(RatingCard)
public:
    RatingCard() = default;
    RatingCard(const RatingCard& o);

    // The authored pieces: the card shown while the flow runs, its five star buttons in order,
    // the line asking for stars (then thanking), and the close button.
    Ref<SceneObject> card;
    std::vector<Ref<Button>> stars;
    Ref<Text> prompt;
    Ref<Button> closeButton;
    Color litStar{1.0f, 0.78f, 0.15f, 1}, darkStar{0.35f, 0.36f, 0.48f, 1};
    std::string askText = "How many stars would you give Vantor 3D?";
    std::string thanksText = "Thank you for rating Vantor 3D!";
    std::string path;  // where the rating is kept; the data folder's rating.txt when empty

    // Makes this the review service the game's components use, for as long as it lives.
    void Install();

    void RequestReviewFlow(std::function<void(int error, const ReviewInfo& info)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info) override;

    // A star button: records 1 to 5 and thanks.
    void Rate(int count);
    void Close();
    int rating() const { return rating_; }
    // The stars recorded in the data folder, 0 when none (or unreadable).
    int StoredRating() const;

    void OnDestroy() override;

private:
    std::string FilePath() const;
    void ShowStars(int lit);
    void Bind();

    int rating_ = 0;
    bool bound_ = false;
    bool installed_ = false;
};

}  // namespace vantor
