/*
 * Puts the reminder components into the running game's scene, and separately runs the reminder
 * commands on a DesktopNotifications of their own, with no engine or scene.
 */
#include "app/game/Reminders.h"

#include <cstdio>
#include <memory>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/platform/LocalClock.h"
#include "engine/scene/Scene.h"
#include "services/DesktopNotifications.h"
#include "services/DueReminders.h"
#include "services/NotificationManager.h"

namespace vantor {

void BuildReminderServices(Engine& engine) {
    SceneObject* obj = engine.scene().CreateObject("Reminders");
    obj->AddComponent<DueReminders>()->Install(std::make_unique<DesktopNotifications>());
    obj->AddComponent<NotificationManager>();
}

int RunReminderCommand(const Options& options) {
    // Must come before NowTicks is read below, so that a time given in the options decides which
    // reminders are due.
    if (options.now) LocalClock::Set(*options.now, true);
    DesktopNotifications reminders;
    // Listing wins over delivery: it returns before DeliverDue, so nothing is shown.
    if (options.reminders) {
        for (const auto& s : reminders.schedule())
            std::printf("%s\n", DesktopNotifications::ListingLine(s.notification).c_str());
        return 0;
    }
    for (const auto& s : reminders.DeliverDue(LocalClock::NowTicks(), ShowOnDesktop))
        std::printf("%s\n", DesktopNotifications::ListingLine(s.notification).c_str());
    return 0;
}

}  // namespace vantor
