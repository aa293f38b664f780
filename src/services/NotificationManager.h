// The reminders: every start of the game replaces the schedule with one reminder a day for the
// next 30 days, each with a title and its message drawn at random.
#pragma once

#include <array>
#include <string>

#include "core/NotificationService.h"
#include "engine/scene/Component.h"

namespace vantor {

inline constexpr const char* kReminderChannelId = "channel_id";

using ReminderTexts = std::array<std::string, 4>;
// Title i goes with message i.
extern const ReminderTexts kReminderTitles;
extern const ReminderTexts kReminderMessages;

class NotificationManager : public Component {
    VANTOR_COMPONENT(NotificationManager)
public:
    ReminderTexts title = kReminderTitles;
    ReminderTexts message = kReminderMessages;

    // Cancels every scheduled reminder, then schedules one a day for `days` days from now, at
    // the time of day of now.
    void LoginNotification_sending(int days);
    // One notification a minute from now.
    void SendNotification();
    // Registers the reminder channel, when the platform reports it enabled.
    void CreateNotificationChannel();

    void Start() override;
};

// The schedule itself, without a scene (the reminder commands' fresh schedule uses it too).
void ScheduleReminders(NotificationService& service, int days, const ReminderTexts& titles = kReminderTitles,
                       const ReminderTexts& messages = kReminderMessages);

}  // namespace vantor
