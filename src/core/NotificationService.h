// The local notification service the reminders are scheduled on: channels, and notifications
// with a fire time in local time. app/ installs one; before that, one that drops everything.
#pragma once

#include <string>

namespace vantor {

// A local civil date and time (no zone): what a reminder's fire time is.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    auto operator<=>(const LocalDateTime&) const = default;
    // The same time of day `days` calendar days later (earlier when negative).
    LocalDateTime AddDays(int days) const;
    LocalDateTime AddSeconds(long long seconds) const;
    // "YYYY-MM-DDTHH:MM:SS"; Parse takes that form and refuses anything out of range.
    std::string ToIso() const;
    static bool Parse(const std::string& text, LocalDateTime& out);
    bool Valid() const;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime;
};

// Importance as the platform counts it.
enum class ChannelImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    ChannelImportance importance = ChannelImportance::Default;
    bool enabled = false;  // a channel that does not exist reads as not enabled
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Cancels every scheduled notification of the game.
    virtual void CancelAllScheduledNotifications() = 0;
    // Schedules the notification for its fire time on a channel.
    virtual void SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual NotificationChannel GetNotificationChannel(const std::string& channelId) const = 0;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
};

NotificationService& Notifications();
void SetNotifications(NotificationService* service);

}  // namespace vantor
