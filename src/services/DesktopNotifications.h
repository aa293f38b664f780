// The desktop's notification service: the schedule of reminders lives in a file of the data
// folder ("reminders.txt"), written whole by Flush after changes (a new file renamed over the
// old, so it is never half written; a rescheduling of 30 reminders is one write). Due reminders are shown through the desktop's notification daemon
// and removed. A file that is damaged or of another version is replaced with a fresh schedule
// and one log line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/NotificationService.h"

namespace vantor {

class DesktopNotifications : public NotificationService {
public:
    struct Scheduled {
        LocalNotification notification;
        std::string channelId;
    };
    // Shows one notification on the desktop; false when it could not.
    using Deliverer = std::function<bool(const LocalNotification&)>;

    // Reads the schedule at `path` (the data folder's file when empty). `freshSchedule` fills a
    // replacement for an unreadable file (the game's 30 reminders by default).
    explicit DesktopNotifications(std::string path = {}, std::function<void(NotificationService&)> freshSchedule = {});

    static std::string DefaultPath();
    static constexpr int kFileVersion = 1;

    void CancelAllScheduledNotifications() override;
    void SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    NotificationChannel GetNotificationChannel(const std::string& channelId) const override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;

    // In fire-time order.
    const std::vector<Scheduled>& schedule() const { return schedule_; }
    // Shows every reminder due at `nowTicks` (fire time at or before it) through `deliver`,
    // removes them from the schedule and saves it; returns them in fire-time order.
    std::vector<Scheduled> DeliverDue(int64_t nowTicks, const Deliverer& deliver);
    // The earliest fire time, or INT64_MAX with nothing scheduled.
    int64_t NextFireTime() const;

    // "YYYY-MM-DD HH:MM<TAB>title<TAB>message" in local time.
    static std::string ListingLine(const LocalNotification& n);

    const std::string& path() const { return path_; }
    // Writes the schedule when it changed since the last write; false when the write failed.
    bool Flush();

private:
    bool Load(std::string& problem);
    bool Save();

    std::string path_;
    std::vector<Scheduled> schedule_;
    std::vector<NotificationChannel> channels_;
    bool dirty_ = false;
};

// Shows a notification through libnotify when a notification daemon answers on the session bus;
// silently does nothing otherwise (one log line the first time).
bool ShowOnDesktop(const LocalNotification& n);

}  // namespace vantor
