/*
 * Runs the review flow inside the game once Install has made this the current review service.
 * RequestReviewFlow reports whether the card can be shown, and LaunchReviewFlow resets and opens
 * it. The listeners added by Bind lead from a star to Rate, which thanks the player and writes the
 * file that StoredRating reads.
 */
#include "services/RatingCard.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace vantor {

// The card, stars, prompt and close button are not copied, nor is the state: a copy needs its own
// pieces and its own Install.
RatingCard::RatingCard(const RatingCard& o)
    : Component(o), ReviewService(o), litStar(o.litStar), darkStar(o.darkStar), askText(o.askText),
      thanksText(o.thanksText), path(o.path) {}

void RatingCard::Install() {
    SetReview(this);
    installed_ = true;
}

void RatingCard::OnDestroy() {
    // Leaves a review service set later by someone else in place.
    if (installed_ && &Review() == this) SetReview(nullptr);
}

std::string RatingCard::FilePath() const { return path.empty() ? Paths::DataFolder() + "/rating.txt" : path; }

void RatingCard::RequestReviewFlow(std::function<void(int, const ReviewInfo&)> done) {
    // Completes later, as a store's request does; the card must be there to show.
    const bool canShow = static_cast<bool>(card) && stars.size() == 5;
    // The lambda owns done and the verdict reached at request time, so neither depends on the
    // caller's variables.
    Invoke("ReviewRequest", 0.0f, [done = std::move(done), canShow] {
        if (done) done(canShow ? 0 : 1, ReviewInfo{canShow ? "desktop-card" : ""});
    });
}

void RatingCard::LaunchReviewFlow(const ReviewInfo&) {
    // The card was checked at the request, but may be gone by the time of the launch.
    if (!card) return;
    Bind();
    // Zero means not yet rated, which lets Rate accept a press again.
    rating_ = 0;
    ShowStars(0);
    if (prompt) prompt->SetText(askText);
    for (auto& s : stars)
        if (s) s->SetInteractable(true);
    card->SetActive(true);
}

void RatingCard::Bind() {
    // The flow can be launched many times; adding the listeners each time would run them several
    // times per press.
    if (bound_) return;
    bound_ = true;
    Ref<RatingCard> self(this);
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i])
            stars[i]->onClick.AddListener([self, i] {
                // Stars are indexed from 0 and ratings from 1, so the third star, i = 2, gives 3.
                if (self) self->Rate(static_cast<int>(i) + 1);
            });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (self) self->Close();
        });
}

void RatingCard::ShowStars(int lit) {
    // With lit = 3, indices 0, 1 and 2 take litStar and the others darkStar.
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        if (Graphic* g = stars[i]->gameObject()->GetComponentInChildren<Text>(true))
            g->color = static_cast<int>(i) < lit ? litStar : darkStar;
    }
}

void RatingCard::Rate(int count) {
    // The first star pressed counts; further presses are ignored until the next launch.
    if (count < 1 || count > 5 || rating_ != 0) return;
    rating_ = count;
    ShowStars(count);
    if (prompt) prompt->SetText(thanksText);
    // Written beside and renamed over the old record in one step.
    const std::string file = FilePath(), temp = file + ".new";
    const std::string text = "stars " + std::to_string(count) + "\nat " +
                             LocalClock::Format(LocalClock::NowLocal()) + "\n";
    FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
              fsync(fileno(f)) == 0;
    // A failed close counts as a failed write, so an incomplete file does not replace the old
    // record.
    if (f && std::fclose(f) != 0) ok = false;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file, ec);
    // Only the record is lost: rating_ and the thanks stay as they are.
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        Log::Warning("Cannot keep the rating in " + file);
    }
    Log::Info("Rated " + std::to_string(count) + " stars");
}

void RatingCard::Close() {
    if (card) card->SetActive(false);
}

int RatingCard::StoredRating() const {
    std::ifstream in(FilePath());
    std::string word, value;
    // Reads just the first two words, such as "stars 4", and ignores the time below. A missing
    // file fails the same test and gives 0.
    if (!(in >> word >> value) || word != "stars") return 0;
    const auto n = NumberFormat::ParseInteger(value);
    // A number outside 1 to 5 is treated as no rating.
    return n && *n >= 1 && *n <= 5 ? static_cast<int>(*n) : 0;
}

}  // namespace vantor
