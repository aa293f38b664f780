/*
 * Draws up the daily reminders and hands them to a notification service. Start passes through
 * LoginNotification_sending to ScheduleReminders, which takes the service as a parameter so that
 * DesktopNotifications can also fill itself with it while being constructed. Storing and showing
 * are left to the service.
 */
#include "services/NotificationManager.h"

#include "engine/platform/LocalClock.h"
#include "engine/time/Random.h"

namespace vantor {

const ReminderTexts kReminderTitles = {"Destroy them all!", "Wanna make some destruction?", "Shoot stress!",
                                      "Free your anger!"};
const ReminderTexts kReminderMessages = {"Many designs left to destroy!", "Many designs left to destroy!",
                                        "Nothing like destroying some desings!", "Shoot some desings!"};

void ScheduleReminders(NotificationService& service, int days, const ReminderTexts& titles,
                       const ReminderTexts& messages) {
    // Comes before the check on days, so zero or a negative count leaves an empty schedule.
    service.CancelAllScheduledNotifications();
    if (days <= 0) return;
    const DateTime now = LocalClock::NowLocal();
    for (int i = 1; i <= days; ++i) {
        // One draw indexes both arrays, which keeps each title with its own message.
        const int a = Random::Range(0, 4);
        LocalNotification n;
        n.title = titles[a];
        n.text = messages[a];
        n.largeIcon = "icon_1";
        // The same wall-clock time i calendar days on (the clock's conversion normalises the day).
        DateTime at = now;
        // Counted from today each time: on 30 January, i = 5 gives day 35, which becomes 4
        // February.
        at.day += i;
        n.fireTime = LocalClock::LocalToTicks(at);
        service.SendNotification(n, kReminderChannelId);
    }
}

void NotificationManager::Start() { LoginNotification_sending(30); }

void NotificationManager::LoginNotification_sending(int days) {
    ScheduleReminders(Notifications(), days, title, message);
}

void NotificationManager::SendNotification() {
    // Adds to the schedule without cancelling the daily reminders.
    LocalNotification n;
    n.title = "Vantor 3D";
    n.text = "¿Qué ves? Dale rienda suelta a tu creatividad.";
    n.smallIcon = "icon_0";
    n.fireTime = LocalClock::NowTicks() + 60 * LocalClock::kTicksPerSecond;
    Notifications().SendNotification(n, kReminderChannelId);
}

void NotificationManager::CreateNotificationChannel() {
    if (!Notifications().GetNotificationChannel(kReminderChannelId).enabled) return;
    NotificationChannel c;
    c.id = kReminderChannelId;
    c.name = "Default Channel";
    c.description = "Generic notifications";
    c.importance = ChannelImportance::High;
    c.enabled = true;
    Notifications().RegisterNotificationChannel(c);
}

}  // namespace vantor
