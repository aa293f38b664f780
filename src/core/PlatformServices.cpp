// The stand-ins for the platform services until app/ installs the real ones, and the civil
// date arithmetic of reminder fire times.
#include <algorithm>
#include <cstdio>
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
    return "failed";
}

namespace {

// No video is ever ready; a show fails at once.
class NoAds final : public AdsService {
public:
    void AddListener(AdsListener* l) override {
        for (AdsListener* x : listeners_)
            if (x == l) return;
        listeners_.push_back(l);
    }
    void RemoveListener(AdsListener* l) override { std::erase(listeners_, l); }
    void Initialize(const std::string&, bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string& placementId) override {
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

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

AdsService& Advertising() { return g_ads ? *g_ads : g_noAds; }
void SetAdvertising(AdsService* service) { g_ads = service; }
NotificationService& Notifications() { return g_notifications ? *g_notifications : g_noNotifications; }
void SetNotifications(NotificationService* service) { g_notifications = service; }
ReviewService& Review() { return g_review ? *g_review : g_noReview; }
void SetReview(ReviewService* service) { g_review = service; }

bool LocalDateTime::Valid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

LocalDateTime LocalDateTime::AddDays(int days) const {
    LocalDateTime t = *this;
    CivilFromDays(DaysFromCivil(year, month, day) + days, t.year, t.month, t.day);
    return t;
}

LocalDateTime LocalDateTime::AddSeconds(long long seconds) const {
    long long total = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second + seconds;
    long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    long long rest = total - days * 86400;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string LocalDateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool LocalDateTime::Parse(const std::string& text, LocalDateTime& out) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return false;
    auto field = [&](size_t at, size_t len, int& v) {
        v = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        return true;
    };
    LocalDateTime t;
    if (!field(0, 4, t.year) || !field(5, 2, t.month) || !field(8, 2, t.day) || !field(11, 2, t.hour) ||
        !field(14, 2, t.minute) || !field(17, 2, t.second) || !t.Valid())
        return false;
    out = t;
    return true;
}

}  // namespace vantor
