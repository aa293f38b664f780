// The in-app review flow the rating prompt opens: a request that completes later with an error
// code (0: none) and, without error, the information to launch the flow with.
#pragma once

#include <functional>
#include <string>

namespace vantor {

struct ReviewInfo {
    std::string token;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    // `done` runs once, on the main thread (inside the call only when the request fails at once).
    virtual void RequestReviewFlow(std::function<void(int error, const ReviewInfo& info)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info) = 0;
};

ReviewService& Review();
void SetReview(ReviewService* service);

}  // namespace vantor
