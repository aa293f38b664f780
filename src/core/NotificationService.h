// The local notification service the reminders are scheduled on: channels, and notifications
// with a fire time. app/ installs one; before that, one that drops everything.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int64_t fireTime = 0;  // the instant, in the local clock's 100-ns ticks since 0001-01-01 UTC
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
