// The stand-ins for the platform services until app/ installs the real ones.
#include <algorithm>
#include <vector>

#include "core/AdsService.h"
#include "core/Log.h"
#include "core/NotificationService.h"
#include "core/ReviewService.h"

namespace vantor {

const char* ShowResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Failed: return "failed";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Finished: return "finished";
    }
    // Reached only by a value outside the enumerators; it reads as a failure, so the result is
    // never null.
    return "failed";
}

namespace {

// No video is ever ready; a show fails at once.
class NoAds final : public AdsService {
public:
    void AddListener(AdsListener* l) override {
        // A listener added twice is kept once, so one show brings it one callback.
        for (AdsListener* x : listeners_)
            if (x == l) return;
        listeners_.push_back(l);
    }
    void RemoveListener(AdsListener* l) override { std::erase(listeners_, l); }
    void Initialize(const std::string&, bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string& placementId) override {
        // A callback may add or remove listeners, which would upset a loop over listeners_ itself.
        // The loop runs over a copy and looks each pointer up again: if A removes B during its
        // call, B is skipped, and one added meanwhile waits for the next show.
        const auto snapshot = listeners_;
        for (AdsListener* l : snapshot)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
                l->OnAdsDidFinish(placementId, ShowResult::Failed);
    }

private:
    std::vector<AdsListener*> listeners_;
};

class NoNotifications final : public NotificationService {
public:
    void CancelAllScheduledNotifications() override {}
    void SendNotification(const LocalNotification&, const std::string&) override {}
    NotificationChannel GetNotificationChannel(const std::string& id) const override {
        NotificationChannel c;
        c.id = id;
        return c;
    }
    void RegisterNotificationChannel(const NotificationChannel&) override {}
};

class NoReview final : public ReviewService {
public:
    void RequestReviewFlow(std::function<void(int, const ReviewInfo&)> done) override {
        // Completes inside the call with the non-zero code 1, an error. Calling an empty function
        // would throw, hence the test.
        if (done) done(1, ReviewInfo{});
    }
    void LaunchReviewFlow(const ReviewInfo&) override {}
};

NoAds g_noAds;
NoNotifications g_noNotifications;
NoReview g_noReview;
AdsService* g_ads = nullptr;
NotificationService* g_notifications = nullptr;
ReviewService* g_review = nullptr;

}  // namespace

AdsService& Advertising() { return g_ads ? *g_ads : g_noAds; }
// Swaps the pointer only; listeners added to the previous service are not carried over.
void SetAdvertising(AdsService* service) { g_ads = service; }
NotificationService& Notifications() { return g_notifications ? *g_notifications : g_noNotifications; }
void SetNotifications(NotificationService* service) { g_notifications = service; }
ReviewService& Review() { return g_review ? *g_review : g_noReview; }
void SetReview(ReviewService* service) { g_review = service; }

}  // namespace vantor
