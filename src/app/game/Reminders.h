// The reminders of the game's scene and the two reminder commands (Reminders.cpp).
#pragma once

#include "app/game/Options.h"

namespace vantor {

class Engine;

// The desktop notification service (the data folder's schedule, due reminders shown while the
// game runs) and the NotificationManager that reschedules them at start.
void BuildReminderServices(Engine& engine);
// --reminders lists the schedule, one line a reminder; --deliver-due-reminders shows the due
// ones and removes them. Returns the exit status.
int RunReminderCommand(const Options& options);

}  // namespace vantor
